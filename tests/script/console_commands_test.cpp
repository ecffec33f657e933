// The game console's own rules for reading a script.
#include "script/console_commands.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(ConsoleCommands, SplitAndTokenizeAsTheGameConsoleDoes) {
    struct Case {
        std::string text;
        std::vector<Words> commands;  // the words of each command, empty commands left out
    };
    const std::vector<Case> cases = {
        {"set a 1\r\nset b 2\r\n", {{"set", "a", "1"}, {"set", "b", "2"}}},
        {"set a 1\nset b 2", {{"set", "a", "1"}, {"set", "b", "2"}}},  // LF only, no last line end
        {"set a 1\rset b 2", {{"set", "a", "1"}, {"set", "b", "2"}}},
        {"set a 1; set b 2", {{"set", "a", "1"}, {"set", "b", "2"}}},
        {"set a \"x; y\"", {{"set", "a", "x; y"}}},           // ';' inside quotes
        {"set a \"x\" ; set b \"y;\"", {{"set", "a", "x"}, {"set", "b", "y;"}}},
        {"  set\t a   \"  two  words \"  ", {{"set", "a", "  two  words "}}},
        {"// set a 1\r\nset b 2 // c 3", {{"set", "b", "2"}}},
        {"set a /* note */ 1", {{"set", "a", "1"}}},
        {"set a \"open", {{"set", "a", "open"}}},                 // a quote left open runs to the end
        {"set a b\"c\"d", {{"set", "a", "b", "c", "d"}}},          // a quote ends a bare word
        {"set a \"\"", {{"set", "a", ""}}},
        {"set a x\xE9y", {{"set", "a", "x", "y"}}},               // bytes from 0x80 up are blanks outside quotes
        {"set a \"x\xE9y\"", {{"set", "a", "x\xE9y"}}},
        {"SET a 1", {{"SET", "a", "1"}}},
    };
    for (const Case& c : cases) {
        std::vector<Words> got;
        for (const ConsoleCommand& command : SplitConsoleCommands(c.text))
            if (!command.args.empty()) got.push_back(command.args);
        EXPECT_EQ(got, c.commands) << c.text;
    }
    EXPECT_EQ(ConsoleText(std::string_view("set a 1\0set b 2", 15)), "set a 1");
    const std::vector<ConsoleCommand> lines = SplitConsoleCommands("a\r\nb;c\n\nd");
    std::vector<std::size_t> numbers;
    for (const ConsoleCommand& command : lines)
        if (!command.args.empty()) numbers.push_back(command.line);
    EXPECT_EQ(numbers, (std::vector<std::size_t>{1, 2, 2, 4}));
}

}  // namespace
