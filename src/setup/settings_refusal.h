#pragma once
// Every check a setup must pass before its script is written, whoever writes
// it: ENGAGE!, Save… or --engage.
#include <optional>
#include <string>

#include "setup/server_setup.h"

// How every refusal ends: what to do, and what was not done.
inline constexpr char kChangeThemNote[] = "Change them and press ENGAGE! again. ";
// What was not done.
inline constexpr char kNothingWrittenNote[] = "Nothing was written and the server was not started.";

// ENGAGE! in the window writes the settings lines before it finds the
// rotation empty and says so; whatever else writes a script refuses an empty
// rotation first.
enum class EmptyRotation { Written, Refused };

// The message that refuses `setup`, or nothing when its script can be written
// as it is: first the text the system's code page cannot carry (the bots'
// shown names too), then number fields holding more than digits and quoted
// values holding a double quote, then the private slots, then a server port the server
// cannot listen on, then a master server that is no address (see master_server.h),
// then a daily restart that is no time of day, then the line-up (see bot_lineup_rules.h), then an empty rotation when
// `emptyRotation` refuses it.
std::optional<std::string> SetupRefusal(const ServerSetup& setup, EmptyRotation emptyRotation);
