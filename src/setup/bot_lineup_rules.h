#pragma once
// What ENGAGE! refuses in the line-up of bots before anything is written.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/server_settings.h"
#include "setup/server_setup.h"

// The longest join delay, in seconds, that the game's delay in milliseconds holds.
inline constexpr unsigned long kLongestJoinSeconds = 2147483;

// The join delay in milliseconds: the digits of `seconds` times 1000, 0 when
// empty; nullopt when it holds anything but digits or more than kLongestJoinSeconds.
std::optional<unsigned long> JoinDelayMilliseconds(const NumberText& seconds);

// The message refusing `bots` under `settings`, or nothing when the line-up
// can be written: as many bots as Maximum Players or more (one place at least stays
// for a person), a shown name holding a character that the script or the
// game cannot carry (a double quote, ";", "\" or a control character), or a
// join delay that is not a number of seconds the game can hold.
std::optional<std::string> BotLineupRefusal(const ServerSettings& settings, const std::vector<BotLineupEntry>& bots);

// Whether a shown name holds nothing the script or the game cannot carry.
bool ShownNameFits(std::string_view shownName);
