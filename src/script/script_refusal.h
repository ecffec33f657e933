#pragma once
// The one check before any script is written, whoever writes it: ENGAGE!,
// Save… or --engage. What the setup must be (see settings_refusal.h), then
// what the game's console can hold of the script written from it.
#include <optional>
#include <string>

#include "gamedata/map_list.h"
#include "script/server_script_parts.h"
#include "setup/server_setup.h"
#include "setup/settings_refusal.h"

// The message that refuses `setup` (its rotation of labels of `maps`), or
// nothing when its script can be written and run as it is.
std::optional<std::string> ScriptRefusal(const ServerSetup& setup, const MapList& maps, EmptyRotation emptyRotation);

// The same for `script`, the parts of the script that will be written for `setup`.
std::optional<std::string> ScriptRefusal(const ServerSetup& setup, const ScriptParts& script,
                                         EmptyRotation emptyRotation);

// The message refusing a script of `setup` with a line longer than the game's
// console takes (naming the field, or the Other Commands line by its number)
// or too large for it to run (saying how large and what takes the most
// room), or nothing.
std::optional<std::string> ConsoleLimitsRefusal(const ServerSetup& setup, const MapList& maps);
std::optional<std::string> ConsoleLimitsRefusal(const ScriptParts& script);
