#pragma once
// Conversion into one given Windows code page; Utf8ToAnsiExact uses the
// system's ANSI code page through it.
#include <optional>
#include <string>
#include <string_view>

// UTF-8 to `codePage`, exactly or not at all: nullopt when any character has
// no exact counterpart there, or when the system cannot convert into it.
std::optional<std::string> Utf8ToCodePageExact(std::string_view utf8, unsigned codePage);
