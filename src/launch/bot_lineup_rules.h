#pragma once
// What ENGAGE! refuses in the line-up of bots before anything is written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/server_settings.h"
#include "launch/server_setup.h"

// The message refusing `bots` under `settings`, or "" when the line-up can be
// written: as many bots as Maximum Players or more (one place at least stays
// for a person), a shown name holding a character that the script or the
// game cannot carry (a double quote, ";", "\" or a control character), or a
// join delay that is not a number of seconds the game can hold.
std::string BotLineupRefusal(const ServerSettings& settings, const std::vector<BotLineupEntry>& bots);

// Whether a shown name holds nothing the script or the game cannot carry.
bool ShownNameFits(std::string_view shownName);
