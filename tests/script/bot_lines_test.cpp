// The addbot lines of the line-up, and what ENGAGE! refuses in it.
#include "script/bot_lines.h"

#include <gtest/gtest.h>

#include "setup/bot_lineup_rules.h"

namespace {

BotLineupEntry Bot(std::string name, int skill = 2, BotTeam team = BotTeam::Auto, std::string shown = "",
                   NumberText seconds = "0") {
    return {std::move(name), skill, team, std::move(shown), std::move(seconds)};
}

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
        {"a shown name keeps its blanks inside its quotes", Bot("Munro", 2, BotTeam::Red, "Ensign Mun ro", "0"),
         GameType::GameDM, "addbot \"Munro\" 2 \"\" \"\" 0 \"Ensign Mun ro\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines({c.bot}, c.type), c.line);
    }
    EXPECT_EQ(Lines({Bot("A"), Bot("B", 3)}, GameType::GameDM),
              "addbot \"A\" 2 \"\" \"\" 0 \"\"\r\naddbot \"B\" 3 \"\" \"\" 0 \"\"\r\n")
        << "in line-up order";
    EXPECT_EQ(Lines({}, GameType::GameDM), "");
}

TEST(BotLines, JoinDelayInMilliseconds) {
    EXPECT_EQ(JoinDelayMilliseconds(""), 0u);
    EXPECT_EQ(JoinDelayMilliseconds("007"), 7000u);
    EXPECT_EQ(JoinDelayMilliseconds("2147483"), 2147483000u);
    EXPECT_FALSE(JoinDelayMilliseconds("2147484"));
    EXPECT_FALSE(JoinDelayMilliseconds("99999999999999999999"));
    EXPECT_FALSE(JoinDelayMilliseconds("1.5"));
    EXPECT_FALSE(JoinDelayMilliseconds("-1"));
}

TEST(BotLineupRules, RefusesWhatTheScriptOrTheGameCannotTake) {
    struct Case {
        const char* name;
        std::string maxPlayers;
        std::vector<BotLineupEntry> bots;
        const char* expected;  // a part of the message, or "" for none
    };
    const std::vector<BotLineupEntry> seven(7, Bot("Munro"));
    const std::vector<BotLineupEntry> eight(8, Bot("Munro"));
    const Case cases[] = {
        {"no bots, whatever Maximum Players says", "", {}, ""},
        {"one place left for a person", "8", seven, ""},
        {"as many bots as places", "8", eight,
         "The line-up holds 8 bots and Maximum Players on the Players tab is 8: leave at least one place for a person."},
        {"more bots than places", "1", {Bot("Munro"), Bot("Chell")}, "The line-up holds 2 bots and Maximum Players"},
        {"Maximum Players emptied", "", {Bot("Munro")}, "Maximum Players on the Players tab is empty"},
        {"a quote in a shown name", "8", {Bot("Munro"), Bot("Chell", 2, BotTeam::Auto, "Say \"hi\"", "0")},
         "Bot 2 (Chell), Shown Name:  a double quote"},
        {"a control character", "8", {Bot("Munro", 2, BotTeam::Auto, "Tab\there", "0")}, "Bot 1 (Munro), Shown Name"},
        {"a semicolon", "8", {Bot("Munro", 2, BotTeam::Auto, "a;b", "0")}, "Bot 1 (Munro), Shown Name"},
        {"a backslash", "8", {Bot("Munro", 2, BotTeam::Auto, "a\\b", "0")}, "Bot 1 (Munro), Shown Name"},
        {"a join delay beyond the game's", "8", {Bot("Munro", 2, BotTeam::Auto, "", "9999999")},
         "Bot 1 (Munro), Join After:  not a number of seconds up to 2147483"},
        {"a join delay with a letter", "8", {Bot("Munro", 2, BotTeam::Auto, "", "5s")}, "Join After"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSettings settings;
        settings.MaxPlayers = c.maxPlayers;
        const std::string message = BotLineupRefusal(settings, c.bots);
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_NE(message.find("Nothing was written and the server was not started."), std::string::npos);
        }
    }
}

}  // namespace
