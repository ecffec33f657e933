#pragma once
// "Restart every day at": the time of day at which a watched server is
// restarted each day, HH:MM in local time; empty for none. Not for the game:
// a kept script has it in a comment line.
#include <optional>
#include <string>
#include <string_view>

// The minute of the day of "HH:MM" (00:00 to 23:59, two digits each), or nullopt.
std::optional<int> ReadTimeOfDay(std::string_view text);

// The message that refuses `text` as the daily restart's time, or nothing when
// it is a time of day or empty (no daily restart).
std::optional<std::string> DailyRestartRefusal(std::string_view text);
