// The addbot lines of the line-up.
#include "script/bot_lines.h"

#include <gtest/gtest.h>

namespace {

// Builds a line-up entry with the defaults these tests assume: skill 2, team Auto, no shown name
// and a delay of "0" seconds.
BotLineupEntry Bot(std::string name, int skill = 2, BotTeam team = BotTeam::Auto, std::string shown = "",
                   NumberText seconds = "0") {
    return {std::move(name), skill, team, std::move(shown), std::move(seconds)};
}

// Writes into an empty string, so the result is exactly the lines WriteBotLines appends.
std::string Lines(const std::vector<BotLineupEntry>& bots, GameType type) {
    std::string script;
    WriteBotLines(script, bots, type);
    return script;
}

TEST(BotLines, OneAddbotLinePerBotInTheGamesArgumentOrder) {
    struct Case {
        const char* name;
        BotLineupEntry bot;
        GameType type;
        const char* line;
    };
    // Each line holds the name, skill, team, an always empty field, the delay and the shown name,
    // each ending in CR LF. The delay is written in milliseconds: 12 gives 12000, and an empty
    // delay gives 0. A team appears only in Team Death Match and Capture The Flag, so Blue in a
    // 1v1 game is left out.
    const Case cases[] = {
        {"defaults", Bot("Munro"), GameType::GameDM, "addbot \"Munro\" 2 \"\" \"\" 0 \"\"\r\n"},
        {"skill, delay in ms, shown name", Bot("Telsia", 4, BotTeam::Auto, "Bubba", "12"), GameType::GameDM,
         "addbot \"Telsia\" 4 \"\" \"\" 12000 \"Bubba\"\r\n"},
        {"red team in Team Death Match", Bot("Chell", 1, BotTeam::Red, "", "0"), GameType::GameTeamDM,
         "addbot \"Chell\" 1 \"red\" \"\" 0 \"\"\r\n"},
        {"blue team in Capture The Flag", Bot("Chell", 3, BotTeam::Blue, "", "5"), GameType::GameCTF,
         "addbot \"Chell\" 3 \"blue\" \"\" 5000 \"\"\r\n"},
        {"auto team in a team game: the game picks", Bot("Chell", 3, BotTeam::Auto, "", ""), GameType::GameCTF,
         "addbot \"Chell\" 3 \"\" \"\" 0 \"\"\r\n"},
        {"no team outside team games", Bot("Chell", 3, BotTeam::Blue, "", "1"), GameType::Game1v1,
         "addbot \"Chell\" 3 \"\" \"\" 1000 \"\"\r\n"},
        {"the game's fifth skill", Bot("Munro", 5), GameType::GameDM, "addbot \"Munro\" 5 \"\" \"\" 0 \"\"\r\n"},
        {"a shown name keeps its blanks inside its quotes", Bot("Munro", 2, BotTeam::Red, "Ensign Mun ro", "0"),
         GameType::GameDM, "addbot \"Munro\" 2 \"\" \"\" 0 \"Ensign Mun ro\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines({c.bot}, c.type), c.line);
    }
    // Two bots give two lines in line-up order, and an empty line-up writes nothing.
    EXPECT_EQ(Lines({Bot("A"), Bot("B", 3)}, GameType::GameDM),
              "addbot \"A\" 2 \"\" \"\" 0 \"\"\r\naddbot \"B\" 3 \"\" \"\" 0 \"\"\r\n")
        << "in line-up order";
    EXPECT_EQ(Lines({}, GameType::GameDM), "");
}

}  // namespace
