#pragma once
// A setup kept as a file: the server script that ENGAGE! would write, with
// the server type and port, which go on the game's command line, kept in
// comment lines when they are not the defaults.
// Saving replaces the file in one step; opening reads at most 1 MiB.
#include <cstddef>
#include <string>

#include "setup/server_setup.h"
#include "gamedata/map_list.h"
#include "platform/system_error.h"

// A server script is a few kilobytes; a bigger file is something else.
inline constexpr std::size_t kLargestServerScript = 1024 * 1024;

struct ServerScriptFile {
    bool ok = false;
    std::string bytes;    // the file, when ok
    std::string failure;  // what to tell the user, when not
};

// The file at `path` (UTF-8), or why it cannot be opened: missing, unreadable,
// or larger than kLargestServerScript.
ServerScriptFile ReadServerScriptFile(const std::string& path);

// The text a saved setup holds (UTF-8, CR LF line ends): what ENGAGE! writes
// for it, and after the first line a comment for a dedicated server and one
// for a port other than the game's own. The rotation must not be empty.
std::string SavedServerScript(const ServerSetup& setup, const MapList& maps);

// Writes SavedServerScript to `path` in the ANSI code page, replacing the file
// in one step: on failure any older file keeps every byte.
bool SaveServerScript(const std::string& path, const ServerSetup& setup, const MapList& maps, SystemError& error);

// What the user is told when saving to `path` failed.
std::string SaveFailureText(const std::string& path, const SystemError& error);
