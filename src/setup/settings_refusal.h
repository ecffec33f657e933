#pragma once
// Every check a setup must pass before its script is written, whoever writes
// it: ENGAGE!, or anything else that writes or saves a server script.
#include <optional>
#include <string>

#include "setup/server_settings.h"
#include "setup/server_setup.h"

// How every refusal ends: what was not done.
inline constexpr char kNothingWrittenNote[] = "Nothing was written and the server was not started.";

// The message that refuses `settings` with the line-up `bots`, or nothing when
// they can be written as they are: first the text the system's code page
// cannot carry (the bots' shown names too), then the private slots, then a
// server port the server cannot listen on, then the line-up (see
// bot_lineup_rules.h).
std::optional<std::string> SettingsRefusal(const ServerSettings& settings,
                                           const std::vector<BotLineupEntry>& bots = {});
