/*
 * Turns text into an integer: leading blanks, one sign, then digits up to the first other
 * character; text with no digits gives 0.
 */
#include "setup/console_number.h"

long long ConsoleInteger(std::string_view value) {
    std::size_t at = 0;
    while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
    bool negative = false;
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) negative = value[at++] == '-';
    long long number = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at)
        if (number < 1'000'000'000) number = number * 10 + (value[at] - '0');
    return negative ? -number : number;
}
