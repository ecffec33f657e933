#pragma once
// Numbers in settings as the game itself reads them.
#include <string_view>

// A value as the game reads it for a whole number: leading blanks, a sign,
// then digits up to the first other character; nothing readable is 0. Capped
// far beyond any count the window asks for, so that no run of digits overflows.
long long ConsoleInteger(std::string_view value);
