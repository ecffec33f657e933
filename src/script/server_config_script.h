#pragma once
// The server configuration script "vexlar.cfg": the header and settings lines
// that precede the map rotation. Text is UTF-8; every line ends in CR LF.
#include <string>

#include "setup/server_settings.h"

inline constexpr char kScriptFileName[] = "vexlar.cfg";

// Appends the header and every settings line for `settings` to `script`.
void WriteServerSettingsLines(std::string& script, const ServerSettings& settings);
