#pragma once
// Starting the game's multiplayer executable.
#include <string>

#include "platform/system_error.h"

// Makes `gameFolder` (ending in "\"; a relative one counts from the current
// folder) the current folder and starts the stvoyHM.exe in it by its full path,
// with `commandLine` exactly as given, the game folder as its working folder,
// in a normal window that takes the focus.
// Does not wait and keeps no handle. False, with the error, when it cannot
// start; a game folder without stvoyHM.exe is such a case (no other program of
// that name, beside Vexlar or on the PATH, is ever started instead).
bool StartServer(const std::string& gameFolder, const std::string& commandLine, SystemError& error);
