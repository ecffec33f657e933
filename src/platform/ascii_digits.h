#pragma once
// Digits as the game's console reads a number: only 0 to 9, in every code page
// and locale.
#include <algorithm>
#include <string_view>

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether every character of `text` is a digit; empty text is all digits, so
// a caller that needs a number says so itself.
inline bool IsDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }
