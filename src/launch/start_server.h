#pragma once
// Starting the game's multiplayer executable.
#include <string>

#include "platform/system_error.h"

inline constexpr char kListenServerCommandLine[] = "stvoyHM.exe +set dedicated 0 +exec vexlar.cfg";
inline constexpr char kDedicatedServerCommandLine[] = "stvoyHM.exe +set dedicated 1 +exec vexlar.cfg";

// Starts stvoyHM.exe of `gameFolder` (ending in "\") with `commandLine`, the
// game folder as its working folder, in a normal window that takes the focus.
// Does not wait and keeps no handle. False, with the error, when it cannot start.
bool StartServer(const std::string& gameFolder, const std::string& commandLine, SystemError& error);
