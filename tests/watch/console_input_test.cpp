// What the window refuses to send to the game's console, and the daily
// restart's time and the warned restart's countdown on clocks the tests move.
#include "watch/console_input.h"
#include "watch/daily_restart.h"
#include "watch/warned_action.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Each case pairs a text with a piece of wording its refusal must contain, or with nullptr when
// the text must pass. A byte above ASCII and a colour code are accepted. The length is tried at
// exactly kLongestSaidText and at one over.
TEST(ConsoleInput, SayRefusesWhatTheConsoleWouldSplitOrCut) {
    const struct {
        std::string text;
        const char* refusal;  // nullptr: said
    } cases[] = {
        {"Next map in five minutes, folks!", nullptr},
        {"caf\xE9 ^1red", nullptr},
        {std::string(kLongestSaidText, 'a'), nullptr},
        {std::string(kLongestSaidText + 1, 'a'), "at most 1006 characters"},
        {"say \"hi\"", "double quote"},
        {"hi; quit", "semicolon"},
        {"line one\nline two", "line break"},
        {"carriage\rreturn", "line break"},
        {"tab\there", "control character"},
        {"", "Type a message"},
        {"   ", "Type a message"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> refusal = SayRefusal(c.text);
        if (!c.refusal) {
            // The text after << is only built when the expectation fails, which is when a refusal
            // came back, so *refusal then reads a value that exists.
            EXPECT_FALSE(refusal) << c.text << ": " << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal) << c.text;
        // Only a piece of the refusal is matched, so the wording around that piece can change
        // without breaking the test.
        EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
    }
}

TEST(ConsoleInput, ACommandIsOneLineThatFitsWithThePassword) {
    EXPECT_FALSE(CommandRefusal("status", "pw"));
    EXPECT_FALSE(CommandRefusal("map hm_borg1; kick all", "pw")) << "the host's own console: anything of one line";
    // "rcon pw " is 8 characters: the command may have 1,015 more, one byte under, at and over.
    EXPECT_FALSE(CommandRefusal(std::string(1014, 'x'), "pw"));
    EXPECT_FALSE(CommandRefusal(std::string(1015, 'x'), "pw"));
    EXPECT_TRUE(CommandRefusal(std::string(1016, 'x'), "pw"));
    EXPECT_TRUE(CommandRefusal("status\nquit", "pw"));
    EXPECT_TRUE(CommandRefusal("", "pw"));
}

TEST(ConsoleInput, LevelsAreMapFileNamesOnly) {
    // The accepted names mix underscores, a hyphen and dots. The refused ones are empty, or hold a
    // semicolon, a space, a quote or slashes, or are 64 characters long, so the longest accepted
    // name is shorter than 64.
    for (const char* map : {"hm_borg1", "ctf_voy2", "zz-pack.v2"}) EXPECT_TRUE(IsMapName(map)) << map;
    for (const std::string& map : {std::string(), std::string("hm_borg1; quit"), std::string("a b"),
                                  std::string("x\""), std::string("../x"), std::string(64, 'a')})
        EXPECT_FALSE(IsMapName(map)) << map;
}

// Times count minutes, 1440 to a day. day is a whole number of days, so day + 19 * 60 is 19:00 on
// that day.
TEST(DailyRestart, FiresOnceADayAtItsTimeAndNotOnTheDayItIsPastAlready) {
    constexpr long long kDay = 1440;
    const long long day = 20000 * kDay;
    DailyRestart atFour(4 * 60, day + 19 * 60);  // opened at 19:00: the first one is tomorrow at 04:00
    EXPECT_EQ(atFour.next(), day + kDay + 240);
    EXPECT_FALSE(atFour.Due(day + kDay + 239));
    EXPECT_TRUE(atFour.Due(day + kDay + 240));
    EXPECT_FALSE(atFour.Due(day + kDay + 241)) << "once";
    EXPECT_FALSE(atFour.Due(day + 2 * kDay + 239));
    // Due fires on the first tick at or past next() and then moves next() on by a day. A tick 60
    // minutes late, at day + 2 * kDay + 300, still fires once, and next() becomes day + 3 * kDay +
    // 240.
    EXPECT_TRUE(atFour.Due(day + 2 * kDay + 300)) << "a late tick still fires, once";
    EXPECT_EQ(atFour.next(), day + 3 * kDay + 240);

    DailyRestart later(20 * 60, day + 19 * 60);  // opened at 19:00 for 20:00: today
    EXPECT_EQ(later.next(), day + 20 * 60);
    // A start at exactly the restart minute counts as already past it.
    DailyRestart now(19 * 60, day + 19 * 60);  // opened at the very minute: tomorrow
    EXPECT_EQ(now.next(), day + kDay + 19 * 60);
}

// Times here are milliseconds. SecondsLeft rounds up: 1 ms after a 30 s start it still reads 30,
// and 1000 ms after it reads 29. Due gives the kind once, at 1000 + 30000 = 31000 ms, then
// nothing, and running() turns false.
TEST(WarnedAction, SaysCountsDownCanBeCancelledAndActsOnce) {
    EXPECT_EQ(WarningText(WarnedKind::Restart, 30), "Server restarting in 30 seconds");
    EXPECT_EQ(WarningText(WarnedKind::Stop, 5), "Server shutting down in 5 seconds");
    WarnedAction action;
    action.Start(WarnedKind::Stop, 30, 1000ms);
    EXPECT_EQ(action.SecondsLeft(1000ms), 30);
    EXPECT_EQ(action.SecondsLeft(1001ms), 30);
    EXPECT_EQ(action.SecondsLeft(2000ms), 29);
    EXPECT_FALSE(action.Due(30999ms));
    EXPECT_EQ(action.Due(31000ms), WarnedKind::Stop);
    EXPECT_FALSE(action.Due(32000ms));
    EXPECT_FALSE(action.running());

    action.Start(WarnedKind::Restart, 10, 0ms);
    // Once cancelled, the countdown never comes due, even 60 s later when its 10 s are long past.
    action.Cancel();
    EXPECT_FALSE(action.Due(60000ms));
}

}  // namespace
