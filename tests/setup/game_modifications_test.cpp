/*
 * Checks the modification rules: which game types offer which modifications, which modifications
 * exclude each other, and how CanChoose, AllowedTogether and ForGameType combine those two rules.
 * The first two tests compare against tables written by hand as strings of letters. The others
 * check that the combining functions agree with GameTypeAllows and Excludes across every pair.
 */
#include "setup/game_modifications.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using M = Modification;
using G = GameType;

// A set with only the given modification on, indexed by its enum value; ModificationSet{} has
// every one off.
ModificationSet Only(M modification) {
    ModificationSet set{};
    set[static_cast<std::size_t>(modification)] = true;
    return set;
}

// What the game's Create Server menu shows, written out by hand: for each game
// type, the modifications it offers (A = Assimilation, S = Specialties,
// D = Disintegration, E = Elimination, H = Action Hero).
TEST(GameModifications, EachGameTypeOffersWhatTheGamesMenuOffers) {
    const struct {
        G gameType;
        const char* offered;
    } cases[] = {
        {G::Game1v1, "SDEH"},
        {G::GameDM, "SDEH"},
        {G::GameTeamDM, "ASDE"},
        {G::GameCTF, "SD"},
    };
    // Letters are indexed by the enum value and added in kModifications order, so the expected
    // strings must follow that same order, A S D E H.
    const char letters[] = "ASDEH";
    for (const auto& c : cases) {
        std::string offered;
        for (M modification : kModifications)
            if (GameTypeAllows(c.gameType, modification)) offered += letters[static_cast<std::size_t>(modification)];
        EXPECT_EQ(offered, c.offered) << static_cast<int>(c.gameType);
    }
}

// For each modification on its own, the ones it leaves to choose (in a game
// type that allows all five, were there one): written out by hand.
TEST(GameModifications, EachModificationLeavesWhatTheGamesMenuLeaves) {
    const struct {
        M on;
        const char* leaves;
    } cases[] = {
        {M::Assimilation, "A"},
        {M::Specialties, "SE"},
        {M::Disintegration, "DE"},
        {M::Elimination, "SDE"},
        {M::ActionHero, "H"},
    };
    const char letters[] = "ASDEH";
    for (const auto& c : cases) {
        std::string leaves;
        for (M other : kModifications)
            if (other == c.on || !Excludes(c.on, other)) leaves += letters[static_cast<std::size_t>(other)];
        EXPECT_EQ(leaves, c.leaves) << ModificationName(c.on);
    }
}

// Because exclusion goes both ways, the test below checks it in one direction only.
TEST(GameModifications, ExclusionGoesBothWays) {
    for (M a : kModifications)
        for (M b : kModifications) EXPECT_EQ(Excludes(a, b), Excludes(b, a)) << ModificationName(a) << ModificationName(b);
}

TEST(GameModifications, AModificationCanBeChosenWhenTheGameTypeAllowsItAndNothingOnExcludesIt) {
    // Every game type x every modification x every other one on.
    for (G gameType : {G::Game1v1, G::GameDM, G::GameTeamDM, G::GameCTF}) {
        for (M modification : kModifications) {
            EXPECT_EQ(CanChoose(gameType, ModificationSet{}, modification), GameTypeAllows(gameType, modification));
            for (M other : kModifications) {
                if (other == modification) continue;
                // With one other modification on, a choice needs the game type to allow it and
                // that other one not to exclude it.
                const bool expected = GameTypeAllows(gameType, modification) && !Excludes(other, modification);
                EXPECT_EQ(CanChoose(gameType, Only(other), modification), expected)
                    << static_cast<int>(gameType) << " " << ModificationName(modification) << " with "
                    << ModificationName(other);
            }
        }
    }
}

TEST(GameModifications, EliminationGoesWithSpecialtiesOrDisintegrationButNotBoth) {
    ModificationSet set{};
    set[static_cast<std::size_t>(M::Elimination)] = true;
    set[static_cast<std::size_t>(M::Disintegration)] = true;
    EXPECT_TRUE(AllowedTogether(G::GameTeamDM, set));
    EXPECT_FALSE(AllowedTogether(G::GameCTF, set));  // no Elimination in Capture The Flag
    set[static_cast<std::size_t>(M::Specialties)] = true;
    // Specialties and Disintegration exclude each other, per the table above, so the three
    // together are refused.
    EXPECT_FALSE(AllowedTogether(G::GameTeamDM, set));
    EXPECT_TRUE(AllowedTogether(G::GameCTF, ModificationSet{}));
}

// ForGameType clears what the new game type does not offer and keeps the rest. Capture The Flag
// drops Assimilation and Elimination but keeps Specialties, and Team Deathmatch drops Action Hero.
TEST(GameModifications, ANewGameTypeTurnsOffWhatItDoesNotAllow) {
    ModificationSet set{};
    set[static_cast<std::size_t>(M::Assimilation)] = true;
    EXPECT_EQ(ForGameType(G::GameTeamDM, set), set);
    EXPECT_EQ(ForGameType(G::GameCTF, set), ModificationSet{});
    set = Only(M::Elimination);
    set[static_cast<std::size_t>(M::Specialties)] = true;
    EXPECT_EQ(ForGameType(G::GameCTF, set), Only(M::Specialties));
    EXPECT_EQ(ForGameType(G::GameDM, Only(M::ActionHero)), Only(M::ActionHero));
    EXPECT_EQ(ForGameType(G::GameTeamDM, Only(M::ActionHero)), ModificationSet{});
}

TEST(GameModifications, NamesAndVariablesAreTheGames) {
    EXPECT_EQ(ModificationName(M::ActionHero), "Action Hero");
    EXPECT_EQ(ModificationVariable(M::ActionHero), "g_pModActionHero");
    EXPECT_EQ(ModificationVariable(M::Disintegration), "g_pModDisintegration");
}

}  // namespace
