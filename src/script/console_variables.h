#pragma once
// The values a script gives console variables with "set" and "seta", as the
// readers of its lines take them.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

struct ConsoleAssignment {
    std::string value;      // ANSI, as the game would hold it
    std::size_t line = 0;   // the script line of the command that gave it
    std::string_view text;  // that command
};

// By the variable's name in lower case (the console ignores letter case); the last value counts.
using ConsoleVariables = std::map<std::string, ConsoleAssignment>;
