// What the game's console can hold of a script: no line over 1,023
// characters, and no script it would drop whole.
#include "script/script_refusal.h"

#include <gtest/gtest.h>

#include "platform/ansi_text.h"
#include "script/console_commands.h"
#include "script/server_script_parts.h"

namespace {

// One stock map is enough to pass the empty-rotation check, so only the field under test can push
// the script past a limit.
ServerSetup OneMap() {
    ServerSetup setup;
    setup.rotation = {"Assimilation"};
    return setup;
}

// The bytes ENGAGE! writes for `setup`.
std::size_t ScriptSize(const ServerSetup& setup) {
    // The size is taken after Utf8ToAnsi, so it counts the file's bytes rather than the UTF-8
    // length.
    return Utf8ToAnsi(JoinedScript(AssembleServerScript(setup, StockMapList()))).size();
}

// With 19 characters around the title, a title of kLongestConsoleLine - 19 makes a line of exactly
// 1,023, which passes, and kLongestConsoleLine - 18 makes 1,024, which is refused.
TEST(ConsoleLimits, NoLineOverTheConsoleLineOneByteUnderAtAndOver) {
    // "seta sv_hostname "" is 19 characters around the title.
    for (const auto& [title, refused] : {std::pair{kLongestConsoleLine - 20, false},
                                         std::pair{kLongestConsoleLine - 19, false},
                                         std::pair{kLongestConsoleLine - 18, true}}) {
        ServerSetup setup = OneMap();
        setup.settings.Server_Name = std::string(title, 'x');
        const std::optional<std::string> refusal = ScriptRefusal(setup, StockMapList(), EmptyRotation::Refused);
        EXPECT_EQ(refusal.has_value(), refused) << title;
        if (refusal) {
            EXPECT_NE(refusal->find("lines longer than the game's console takes (1,023 characters)"), std::string::npos)
                << *refusal;
            EXPECT_NE(refusal->find("\nServer Title:  a line of 1,024 characters"), std::string::npos);
        }
    }
    for (const auto& [length, refused] : {std::pair{kLongestConsoleLine - 1, false}, std::pair{kLongestConsoleLine, false},
                                          std::pair{kLongestConsoleLine + 1, true}}) {
        ServerSetup setup = OneMap();
        setup.settings.Other_Commands = "exec a.cfg\r\n" + std::string(length, 'k') + "\r\nexec b.cfg";
        // ConsoleLimitsRefusal runs only the console checks, so a refusal here can come from
        // nothing but the line length.
        const std::optional<std::string> refusal = ConsoleLimitsRefusal(setup, StockMapList());
        EXPECT_EQ(refusal.has_value(), refused) << length;
        if (refusal) {
            EXPECT_NE(refusal->find("\nOther Commands, line 2:  a line of 1,024 characters"), std::string::npos);
        }
    }
}

TEST(ConsoleLimits, NoScriptTheConsoleWouldDropOneByteUnderAtAndOver) {
    // This is the size of the one-map script with no Other Commands, so everything added below
    // comes from Other Commands alone.
    const std::size_t bare = ScriptSize(OneMap());
    for (const auto& [size, refused] : {std::pair{kLargestRunnableScript - 1, false}, std::pair{kLargestRunnableScript, false},
                                        std::pair{kLargestRunnableScript + 1, true}}) {
        ServerSetup setup = OneMap();
        // Lines of 1,000 characters and one to make up the rest, each with its CR LF.
        std::size_t left = size - bare;
        std::string& other = setup.settings.Other_Commands;
        // Each full line takes 1,000 characters plus CR LF, which is 1,002 bytes. The loop stops
        // once left is 1,005 or less, so the last piece has between 2 and 1,003 characters and
        // stays under the line limit. For example, left = 2,500 drops to 1,498 and then to 496,
        // leaving 494 characters plus the CR LF the writer adds.
        while (left > 1002 + 3) {
            other += std::string(1000, 'k') + "\r\n";
            left -= 1002;
        }
        other += std::string(left - 2, 'k');
        // This guards the arithmetic above: if the writer ended Other Commands differently, the
        // size would miss the target and the test would stop here.
        ASSERT_EQ(ScriptSize(setup), size);
        const std::optional<std::string> refusal = ScriptRefusal(setup, StockMapList(), EmptyRotation::Refused);
        EXPECT_EQ(refusal.has_value(), refused) << size;
        if (refusal) {
            // The over case is reported as 16,128 bytes against 16,127, which pins
            // kLargestRunnableScript at 16,127.
            EXPECT_NE(refusal->find("The server script would be 16,128 bytes, and the game runs no script larger than "
                                    "16,127 bytes"),
                      std::string::npos)
                << *refusal;
            // Other Commands outweighs every other part here, and its byte count lies between
            // 10,000 and 19,999, so it begins with "1".
            EXPECT_NE(refusal->find("What takes the most room: Other Commands (1"), std::string::npos) << *refusal;
        }
    }
}

// An invalid GameTime is refused even when an empty rotation is allowed. With both faults present,
// the message names the Game Time Limit, which shows the settings are checked before the rotation.
TEST(ConsoleLimits, TheSetupIsCheckedFirstAndAnEmptyRotationOnlyWhereItIsRefused) {
    ServerSetup setup;
    setup.settings.GameTime = "a-";
    ASSERT_TRUE(ScriptRefusal(setup, StockMapList(), EmptyRotation::Written));
    EXPECT_NE(ScriptRefusal(setup, StockMapList(), EmptyRotation::Refused)->find("Game Time Limit"), std::string::npos);
    setup.settings.GameTime = "0";
    EXPECT_FALSE(ScriptRefusal(setup, StockMapList(), EmptyRotation::Written));
    // Once the setup is valid, an empty rotation is refused only under EmptyRotation::Refused, and
    // then with exactly this text.
    EXPECT_EQ(ScriptRefusal(setup, StockMapList(), EmptyRotation::Refused), "ERROR:  No Maps Selected!");
}

}  // namespace
