/*
 * Checks that ServerGameText names the game type first, then the switched-on modifications in a
 * fixed order whatever order they arrive in, as case 3 shows (Elimination, Specialties becomes
 * Specialties, Elimination). Unknown modification names are dropped, an unknown type reads "game
 * type 7", and -1 adds no type text.
 */
#include "ui/server_game_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerGameText, TheGameTypeThenTheModificationsOnInTheMenusOrder) {
    const struct {
        int gameType;
        std::vector<std::string> on;
        const char* text;
    } cases[] = {
        {-1, {}, ""},
        {4, {"g_pModDisintegration"}, "Capture The Flag, Disintegration"},
        {3, {"g_pModElimination", "g_pModSpecialties"}, "Team Death Match, Specialties, Elimination"},
        {0, {}, "Death Match"},
        {2, {"g_pModActionHero"}, "Death Match, Action Hero"},
        {1, {"g_pModAssimilation", "g_pModSomethingElse"}, "1 vs. 1, Assimilation"},
        {-1, {"g_pModElimination"}, "Elimination"},
        {7, {}, "game type 7"},
    };
    for (const auto& c : cases) {
        ServerStatus status;
        status.gameType = c.gameType;
        status.modificationsOn = c.on;
        EXPECT_EQ(ServerGameText(status), c.text);
    }
}

}  // namespace
