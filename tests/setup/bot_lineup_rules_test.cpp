// What ENGAGE! refuses in the line-up of bots, and the join delay it writes.
#include "setup/bot_lineup_rules.h"

#include <gtest/gtest.h>

namespace {

// Builds an entry in field order with skill 2, the Auto team, an empty shown name and a join delay
// of "0" unless given, so a case names only what it tests.
BotLineupEntry Bot(std::string name, int skill = 2, BotTeam team = BotTeam::Auto, std::string shown = "",
                   NumberText seconds = "0") {
    return {std::move(name), skill, team, std::move(shown), std::move(seconds)};
}
// The delay is read as whole seconds and returned in milliseconds: "007" gives 7 × 1000 = 7000,
// and empty counts as 0. 2147483 seconds is 2147483000 ms, the last whole second not above
// 2147483647. One second more, a sign, a decimal point or an overlong number are all refused.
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
    // Eight bots against a Maximum Players of 8 is refused while seven pass, so at least one place
    // must stay free for a person.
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
        // value_or turns no refusal into an empty message. Cases expecting none call again, since
        // an empty refusal would otherwise pass as none. Every refusal must also carry the note
        // that nothing was written.
        const std::string message = BotLineupRefusal(settings, c.bots).value_or("");
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(BotLineupRefusal(settings, c.bots));
        } else {
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_NE(message.find("Nothing was written and the server was not started."), std::string::npos);
        }
    }
}

}  // namespace
