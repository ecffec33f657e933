/*
 * Checks the daily restart time typed as HH:MM. ReadTimeOfDay reads it with two TwoDigits checks,
 * and DailyRestartRefusal refuses anything other than a time of day or an empty field.
 */
#include "setup/daily_restart_time.h"

#include "platform/ascii_digits.h"

namespace {

bool TwoDigits(std::string_view text, int high, int& value) {
    if (text.size() != 2 || !IsDigits(text)) return false;
    value = (text[0] - '0') * 10 + (text[1] - '0');
    return value <= high;
}

}  // namespace

std::optional<int> ReadTimeOfDay(std::string_view text) {
    int hours = 0, minutes = 0;
    if (text.size() != 5 || text[2] != ':' || !TwoDigits(text.substr(0, 2), 23, hours) ||
        !TwoDigits(text.substr(3), 59, minutes))
        return std::nullopt;
    // For example "04:30" gives 4 * 60 + 30 = 270.
    return hours * 60 + minutes;
}

std::optional<std::string> DailyRestartRefusal(std::string_view text) {
    if (text.empty() || ReadTimeOfDay(text)) return std::nullopt;
    // Text longer than 40 characters is called "This" rather than quoted back.
    return "\"Restart every day at\" takes a time of day as HH:MM, from 00:00 to 23:59 (for example 04:30), or "
           "nothing for no daily restart. " + std::string(text.size() > 40 ? "This" : "\"" + std::string(text) + "\"") +
           " is none.";
}
