#pragma once
// "vexlar.exe --engage FILE": what ENGAGE! does, with the setup FILE holds and
// no window. Nothing waits for a click: a failure is written, with the time,
// to the standard error and to vexlar.log in the program folder.
#include <functional>
#include <string>

#include "gamedata/map_list.h"
#include "setup/server_setup.h"
#include "platform/system_error.h"

// How a command other than --engage starts the server FILE describes.
struct KeptServerStart {
    const char* option = "--engage";  // the command, as failures name it
    bool dedicatedOnly = false;       // a listen server is refused
    // Starts the game; by default as ENGAGE! does.
    std::function<bool(const std::string& gameFolder, const std::string& commandLine, SystemError& error)> startServer;
    ServerSetup* setup = nullptr;  // given: receives the setup that was started
    MapList* maps = nullptr;       // given: receives the game folder's Map List
};

// Returns the exit code: 0 once the server is started, 1 on any failure.
int RunEngageCommand(const std::string& file, const KeptServerStart& start = {});
