#pragma once
// Reading a server script back into a setup: the file Vexlar saved, or one
// written by hand. The text is read as the game's console reads it (see
// console_commands.h), except that in a script that opens with Vexlar's own
// first line, a line standing exactly as Vexlar writes a settings line gives
// back the value Vexlar wrote, quotes inside it and all.
// Settings lines set their fields; the rotation is the levels the game would
// play, from the level the script starts on through what nextmap runs each
// time a level ends (see map_rotation.h); "addbot" lines fill the line-up.
// Whatever has no field, or a value the fields cannot carry as the host set
// it, stays the host's own command, as it stands: in Other Commands when it
// runs before the first level starts, in the commands for once it is up when
// it runs after that (and so does an addbot line the line-up cannot hold).
// Only what Vexlar cannot carry (a map or a bot the game folder does not
// have, a level's own commands, levels after the 29th, what the game's
// console would not run) is left out and listed. Reading runs nothing and
// touches no file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/map_list.h"
#include "setup/server_setup.h"

struct ServerScriptRead {
    ServerSetup setup;                 // defaults where the script says nothing
    std::vector<std::string> leftOut;  // what was left out, one entry each, in script order
};

// `bytes` are the script's bytes in the ANSI code page; the setup's text is
// UTF-8. `maps` is the Map List (a map of the rotation is found by its file
// name, as the game finds it, whatever its letter case); `isKnownBot` says
// whether the game folder has a bot of that name.
ServerScriptRead ReadServerScript(std::string_view bytes, const MapList& maps,
                                  const std::function<bool(std::string_view name)>& isKnownBot);

// The message that lists what was left out: the first few entries and how
// many more there are. `source` names the script. The caller says what
// became of the rest.
std::string LeftOutMessage(const std::string& source, const std::vector<std::string>& leftOut);
