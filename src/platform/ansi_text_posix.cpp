// The native test build has no ANSI code page: its files hold UTF-8 as is.
#include "platform/ansi_text.h"

std::string Utf8ToAnsi(std::string_view utf8) { return std::string(utf8); }
std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8) { return std::string(utf8); }
std::string AnsiToUtf8(std::string_view ansi) { return std::string(ansi); }
