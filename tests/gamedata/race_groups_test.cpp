// The races of a game folder's player models, read from made-up pak files as
// the game's advanced server menu lists them for the teams.
#include "gamedata/race_groups.h"

#include <gtest/gtest.h>

#include "gamedata/game_maps.h"
#include "support/fuzz_seeds.h"
#include "support/game_folder_maker.h"

namespace {

using Races = std::vector<std::string>;

TEST(RaceGroups, AModelsRacesAreItsSexAndTheNamesOfItsGroupsFile) {
    const struct {
        const char* name;
        std::string groups;
        const char* animation;
        Races expected;
    } cases[] = {
        {"names and commas", "Starfleet, Human", "sex m", {"Male", "Starfleet", "Human"}},
        {"a female Borg", "Borg\nDrone", "// x\nsex f\n", {"Female", "Borg", "BorgFemale", "Drone"}},
        {"no animation file: neither sex, no Borg sex", "borg", "", {"borg"}},
        {"no sex line: male", "Klingon", "0 10 10 10", {"Male", "Klingon"}},
        {"neuter", "Hirogen", "sex n", {"Hirogen"}},
        {"comments and quotes", "/* old */ \"Species 8472\" // done\nAlien", "", {"Species 8472", "Alien"}},
        {"names joined by commas in one word", "Borg,Starfleet,,Human", "", {"Borg", "Starfleet", "Human"}},
        {"a NUL ends the text", std::string("A\0B", 3), "", {"A"}},
    };
    // The sex comes first: m, or an animation file without a sex line, adds Male; f adds Female
    // and puts BorgFemale after a Borg name; n or empty animation text adds nothing. Names split
    // on whitespace and commas, empty pieces drop, comments are removed, and quotes keep a spaced
    // name whole.
    for (const auto& c : cases) EXPECT_EQ(ModelRaces(c.groups, c.animation), c.expected) << c.name;
    // The game reads nothing of a groups.cfg of 4999 bytes or more.
    EXPECT_EQ(ModelRaces(std::string(kLargestGroupsText - 1, ' ') , "sex m"), Races{"Male"});
    // At kLargestGroupsText the whole result is empty, including the Male that the sex line would
    // otherwise add.
    EXPECT_EQ(ModelRaces(std::string(kLargestGroupsText, ' '), "sex m"), Races{});
    // A model's list stops short of 256 characters.
    std::string many;
    // 100 names, Race0 to Race99, each followed by a space.
    for (int i = 0; i < 100; ++i) many += "Race" + std::to_string(i) + " ";
    const Races limited = ModelRaces(many, "");
    ASSERT_FALSE(limited.empty());
    EXPECT_LT(limited.size(), 100u);
    std::size_t length = 0;
    for (const std::string& race : limited) length += race.size() + 1;
    // Each kept name is counted with one separator, and the total must stay within 257.
    EXPECT_LE(length, 257u);
}

TEST(RaceGroups, TheListHoldsEachWritableRaceOnceSorted) {
    // Male and male, and Borg and borg, each appear once. The names with a quote or a semicolon
    // are dropped, and what remains is sorted.
    EXPECT_EQ(ListRaces({{"Male", "Starfleet", "Human"}, {"male", "Borg", "Bad\"Quote", "semi;colon"}, {"borg"}}),
              (Races{"Borg", "Human", "Male", "Starfleet"}));
    EXPECT_TRUE(IsWritableRaceName("Species 8472"));
    EXPECT_FALSE(IsWritableRaceName(""));
    EXPECT_FALSE(IsWritableRaceName(std::string(kLongestRaceName + 1, 'a')));
    // A name of exactly kLongestRaceName characters is the longest accepted.
    EXPECT_TRUE(IsWritableRaceName(std::string(kLongestRaceName, 'a')));
    EXPECT_FALSE(IsWritableRaceName("back\\slash"));
    EXPECT_FALSE(IsWritableRaceName("tab\there"));
    // A backslash, a tab or a byte above 0x7F makes a name unwritable.
    EXPECT_FALSE(IsWritableRaceName("\xE9t\xE9"));
}

TEST(RaceGroups, TheScanListsTheRacesOfThePaksPlayerModels) {
    BaseEfMaker game;
    const std::vector<ZipFileSpec> first = {
        {"models/players2/munro/groups.cfg", "Starfleet Human"},
        {"models/players2/munro/animation.cfg", "sex m\n0 1 1 10"},
        {"models/players2/borg/groups.cfg", "Borg", true},
        {"models/players2/borg/animation.cfg", "sex f"},
        {"models/players2/nogroups/animation.cfg", "sex m"},  // no groups.cfg: no race
        {"models/players2/big/groups.cfg", std::string(kLargestGroupsText, ' ') + "Huge"},
        {"models/players/munro/groups.cfg", "Holomatch"},  // the single-player models: not looked at
    };
    // A later archive overrides an earlier one's file.
    const std::vector<ZipFileSpec> second = {{"models/players2/Munro/groups.cfg", "Starfleet Vulcan"}};
    game.Archive("pak0.pk3", first);
    // pak1.pk3 spells the folder Munro with a capital M, yet it still replaces pak0's munro
    // groups: Vulcan replaces Human, while munro's sex m still yields Male.
    game.Archive("pak1.pk3", second);
    for (const ZipFileSpec& file : first) SaveFuzzSeed("race_groups", "pak0-" + std::to_string(file.data.size()), file.data);
    const GameMapIndex index = ScanGameMaps(PathText(game.baseEf));
    // Holomatch (from the players folder), Huge (its groups text is too long) and Human
    // (overridden) are absent, and nogroups adds nothing.
    EXPECT_EQ(index.races, (Races{"Borg", "BorgFemale", "Female", "Male", "Starfleet", "Vulcan"}));
}

TEST(RaceGroups, AFolderWithoutModelsHasNoRaces) {
    BaseEfMaker game;
    game.Archive("pak0.pk3", {{"scripts/bots.txt", "{ name Munro }"}});
    // A pak with no model files gives an empty race list.
    EXPECT_TRUE(ScanGameMaps(PathText(game.baseEf)).races.empty());
}

}  // namespace
