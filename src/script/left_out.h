#pragma once
// What a reader of a server script could not take: each command left out, by
// the script line it stands on, as the user is shown it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct LeftOutLine {
    std::size_t line;
    std::string text;  // UTF-8
};
using LeftOutLines = std::vector<LeftOutLine>;

// A command as the user is shown it: without the blanks around it, from the
// ANSI code page, shortened to its first 60 characters.
std::string ShownCommand(std::string_view command);
