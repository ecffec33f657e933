// The game's remote console: the packets as the engine reads them, its print
// replies in parts, what is shown of them, and the queue of commands.
#include "watch/console_exchange.h"
#include "watch/remote_console.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;

namespace {

// Every console reply must start with this header: four 0xFF bytes, the word print and a newline.
const std::string kPrint = "\xFF\xFF\xFF\xFFprint\n";

// A password with a space is put in quotes and one without is not. The command follows as it
// stands, spaces and all.
TEST(RemoteConsole, PacketsAreTheGamesOwn) {
    EXPECT_EQ(RemoteCommandPacket("s3cret", "quit"), std::string("\xFF\xFF\xFF\xFFrcon s3cret quit"));
    EXPECT_EQ(RemoteCommandPacket("two words", "status"), std::string("\xFF\xFF\xFF\xFFrcon \"two words\" status"));
    EXPECT_EQ(RemoteCommandPacket("pw", "say hello there"), std::string("\xFF\xFF\xFF\xFFrcon pw say hello there"));
}

// ConsoleReplyText gives the text after the header, and an empty string when there is nothing
// after it. A missing newline, another word, no prefix, or a cut-off header is refused.
TEST(RemoteConsole, OnlyAPrintPacketIsAReply) {
    EXPECT_EQ(ConsoleReplyText(kPrint + "map: hm_borg1\n"), "map: hm_borg1\n");
    EXPECT_EQ(ConsoleReplyText(kPrint), "");
    for (const std::string& bytes : {std::string("print\nx"), std::string("\xFF\xFF\xFF\xFFprin"),
                                     std::string("\xFF\xFF\xFF\xFFstatusResponse\n\\a\\b"),
                                     std::string("\xFF\xFF\xFF\xFFprint x"), kPrint + std::string(16384, 'a')})
        EXPECT_FALSE(ConsoleReplyText(bytes)) << bytes.substr(0, 24);
    // The limit of 16384 counts the header too. A whole packet of exactly 16384 bytes is taken,
    // while the header plus 16384 bytes is refused.
    EXPECT_TRUE(ConsoleReplyText(kPrint + std::string(16384 - kPrint.size(), 'a')));
}

TEST(RemoteConsole, RefusalsForThePasswordAreKnown) {
    EXPECT_TRUE(RefusedForPassword("Bad rconpassword.\n"));
    EXPECT_TRUE(RefusedForPassword("No rconpassword set on the server.\n"));
    EXPECT_FALSE(RefusedForPassword("map: hm_borg1\n"));
    EXPECT_FALSE(RefusedForPassword(""));
}

// The password is masked after colour codes are taken out, so "s3cret^7" and "s3^1cret" both
// become "****". Control characters go, including a \r in the input. Bytes above ASCII stay.
TEST(RemoteConsole, ShownTextIsCleanedCappedAndNeverShowsThePassword) {
    const struct {
        const char* name;
        std::string text;
        std::size_t max;
        bool crlf;
        std::string shown;
    } cases[] = {
        {"colours", "^1Red ^7Alert\n", 100, false, "Red Alert\n"},
        {"control characters", std::string("a\x01\tb\x7F\rc\n", 9), 100, false, "abc\n"},
        {"line ends for a window", "one\ntwo\n", 100, true, "one\r\ntwo\r\n"},
        {"the password, even in colours", "\"rconpassword\" is:\"s3cret^7\" default:\"\"\n", 100, false,
         "\"rconpassword\" is:\"****\" default:\"\"\n"},
        {"cut at a line's end", "first line\nsecond line\n", 16, false, "first line\n"},
        {"cut at the limit without a near line end", std::string(40, 'x'), 10, false, std::string(10, 'x')},
        {"bytes past ASCII stay", "caf\xE9\n", 100, false, "caf\xE9\n"},
        {"a copy the colours would make", "s3^1cret\n", 100, false, "****\n"},
    };
    // Cutting prefers the last line end within max: "first line\n" is 11 bytes, which fits in 16.
    // With no line end, the cut falls at max exactly.
    for (const auto& c : cases) EXPECT_EQ(ShownReplyText(c.text, "s3cret", c.max, c.crlf), c.shown) << c.name;
    EXPECT_EQ(WithoutPassword("rconpassword s3cret", "s3cret"), "rconpassword ****");
    // An empty password masks nothing.
    EXPECT_EQ(WithoutPassword("anything", ""), "anything");
}

// The queue, with a clock the test moves and the packets it sends kept.
struct Console {
    std::vector<std::string> sent;
    // Each packet the console sends is kept in sent. The console waits up to 3 s for a first reply
    // and takes 250 ms of quiet as the end of an answer. It waits no more than 10 s for any
    // answer.
    RemoteConsole console{[this](const std::string& packet) { sent.push_back(packet); }, "pw",
                          ConsoleTimes{.answerLimit = 3000ms, .quiet = 250ms, .longest = 10000ms}};
};

// The second Ask is held until the first command is done. Reply returns the text of a print reply
// to the current command and nothing for other packets. At 270 ms the last part is only 240 ms
// old. At 280 ms it is 250 ms old, so the parts are joined into the answer, tag 7 comes back with
// it, and "say hi" is sent at once.
TEST(RemoteConsole, AnswersInPartsAreJoinedAndTheNextCommandWaitsItsTurn) {
    Console c;
    ASSERT_TRUE(c.console.Ask({"status", ConsolePurpose::PlayerSlots, 7}, 0ms));
    ASSERT_TRUE(c.console.Ask({"say hi", ConsolePurpose::Said}, 10ms));
    ASSERT_EQ(c.sent.size(), 1u) << "the second waits for the first's answer";
    EXPECT_EQ(c.sent[0], "\xFF\xFF\xFF\xFFrcon pw status");
    EXPECT_EQ(c.console.Reply(kPrint + "map: x\n", 20ms), "map: x\n");
    EXPECT_FALSE(c.console.Reply("\xFF\xFF\xFF\xFFstatusResponse\n\\a\\b", 21ms)) << "not a console reply";
    EXPECT_EQ(c.console.Reply(kPrint + " 0 5 0 Bot\n\n", 30ms), " 0 5 0 Bot\n\n");
    EXPECT_FALSE(c.console.Tick(270ms)) << "a part may still come";
    const std::optional<ConsoleAnswer> status = c.console.Tick(280ms);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->command.tag, 7);
    EXPECT_TRUE(status->answered);
    EXPECT_EQ(status->text, "map: x\n 0 5 0 Bot\n\n");
    ASSERT_EQ(c.sent.size(), 2u);
    EXPECT_EQ(c.sent[1], "\xFF\xFF\xFF\xFFrcon pw say hi");

    // Unanswered: said after the answer limit, and the queue goes on.
    EXPECT_FALSE(c.console.Tick(3279ms));
    const std::optional<ConsoleAnswer> said = c.console.Tick(3280ms);
    ASSERT_TRUE(said);
    EXPECT_FALSE(said->answered);
    EXPECT_EQ(c.console.current(), nullptr);
    EXPECT_FALSE(c.console.Reply(kPrint + "late\n", 3300ms)) << "a reply nobody waits for is dropped";
}

TEST(RemoteConsole, AnOversizedAnswerIsCutAndTheQueueIsBounded) {
    Console c;
    ASSERT_TRUE(c.console.Ask({"cvarlist"}, 0ms));
    const std::string part = kPrint + std::string(1007, 'v');
    std::size_t taken = 0;
    // Each part carries 1007 bytes, 100700 in all. Reply only gives what still fits, so the sizes
    // add up to exactly kMaxConsoleReplySize, and the answer is marked cut.
    for (int i = 0; i < 100; ++i) taken += c.console.Reply(part, 1ms)->size();
    EXPECT_EQ(taken, kMaxConsoleReplySize);
    // The last part came at 1 ms, so by 400 ms more than 250 ms of quiet has passed.
    const std::optional<ConsoleAnswer> answer = c.console.Tick(400ms);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->cut);
    EXPECT_EQ(answer->text.size(), kMaxConsoleReplySize);

    // kMaxWaitingCommands Asks are taken and the next one is refused.
    for (std::size_t i = 0; i < kMaxWaitingCommands; ++i) EXPECT_TRUE(c.console.Ask({"status"}, 500ms));
    EXPECT_FALSE(c.console.Ask({"status"}, 500ms));
}

TEST(RemoteConsole, AnAnswerThatNeverEndsIsTakenAsItStandsAfterTheLongestWait) {
    Console c;
    ASSERT_TRUE(c.console.Ask({"status"}, 0ms));
    ASSERT_TRUE(c.console.Ask({"say next"}, 0ms));
    std::optional<ConsoleAnswer> answer;
    std::chrono::milliseconds takenAt{};
    // The loop stops at the first Tick that returns an answer. The 20 s bound only matters if none
    // ever comes.
    for (std::chrono::milliseconds now = 0ms; !answer && now < 20000ms; now += 100ms) {
        c.console.Reply(kPrint + "more\n", now);
        answer = c.console.Tick(now);
        // A part every 100 ms never leaves 250 ms of quiet. So only the 10 s longest wait, counted
        // from when status was sent at 0 ms, ends the answer, and it is marked cut though
        // answered.
        takenAt = now;
    }
    ASSERT_TRUE(answer) << "parts every 100 ms held the console";
    EXPECT_EQ(takenAt, 10000ms) << "taken at the longest wait, 10 s after the command";
    EXPECT_TRUE(answer->answered);
    EXPECT_TRUE(answer->cut);
    ASSERT_EQ(c.sent.size(), 2u) << "the next command goes";
    EXPECT_EQ(c.sent[1], "\xFF\xFF\xFF\xFFrcon pw say next");
}

}  // namespace
