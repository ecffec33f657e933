#pragma once
// Files that Vexlar writes and reads are 8-bit text in the system's ANSI code
// page; inside the program text is UTF-8. These two functions cross that line.
#include <optional>
#include <string>
#include <string_view>

// UTF-8 to the ANSI code page. Characters the code page lacks get the
// system's best-fit replacement (or "?").
std::string Utf8ToAnsi(std::string_view utf8);

// UTF-8 to the ANSI code page, exactly or not at all: nullopt when any
// character has no exact counterpart in the code page.
std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8);

// ANSI code page to UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
