#pragma once
// A setup kept as a file: the server script that ENGAGE! would write, with
// what the script itself does not carry (the server type, listing and port,
// which go on the game's command line, and whether the server is watched)
// kept in comment lines when it is not the default (see comment_lines.h).
// Saving replaces the file in one step; opening reads at most 1 MiB.
#include <cstddef>
#include <functional>
#include <string>

#include "gamedata/game_maps.h"
#include "gamedata/map_list.h"
#include "script/server_script_reader.h"
#include "setup/server_setup.h"
#include "platform/system_error.h"

// A server script is a few kilobytes; a bigger file is something else.
inline constexpr std::size_t kLargestServerScript = 1024 * 1024;

struct ServerScriptFile {
    std::string failure;  // what to tell the user; empty when the file was read
    std::string bytes;    // the file, when it was read
};

// The file at `path` (UTF-8), or why it cannot be opened: missing, unreadable,
// or larger than kLargestServerScript.
ServerScriptFile ReadServerScriptFile(const std::string& path);

struct OpenedServerScript {
    std::string failure;   // why the file could not be opened; empty when it was
    ServerScriptRead read;  // its setup, and what was left out
    MapList maps;           // the Map List its rotation's labels belong to
};

// Opens the server script at `path` and reads its setup, its maps and bots
// looked for among the stock maps first. `gameFolder` gives the index of the
// game folder's maps and bots (nullptr without a game folder); it is asked for
// only when the script names maps or bots beyond the stock maps, since the
// game's own paks are large.
OpenedServerScript OpenServerScript(const std::string& path,
                                    const std::function<const GameMapIndex*()>& gameFolder);

// The text a saved setup holds (UTF-8, CR LF line ends): the kept script of
// server_script_parts.h, what ENGAGE! writes with the comment lines of what
// goes on the game's command line. The rotation must not be empty.
std::string ServerScriptText(const ServerSetup& setup, const MapList& maps);

// Writes ServerScriptText to `path` in the ANSI code page, replacing the file
// in one step: on failure any older file keeps every byte.
bool SaveServerScript(const std::string& path, const ServerSetup& setup, const MapList& maps, SystemError& error);

// What the user is told when saving to `path` failed.
std::string SaveFailureText(const std::string& path, const SystemError& error);
