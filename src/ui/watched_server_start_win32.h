#pragma once
// A server started to be watched: the start the Engage sequence asks for
// (ENGAGE! or --watch), with its process kept, then the server window on it.
#include <functional>
#include <optional>
#include <string>

#include <windows.h>

#include "launch/server_process_win32.h"
#include "platform/system_error.h"
#include "gamedata/map_list.h"
#include "setup/server_setup.h"
#include "ui/server_window.h"

class WatchedServerStart {
public:
    // Starts the game in `gameFolder` with `commandLine`, as the Engage
    // sequence's startServer; false and `error` on failure.
    bool Start(const std::string& gameFolder, const std::string& commandLine, SystemError& error);

    // Keeps how the game is to be started, for the server window to start it
    // once the window is up: as the Engage sequence's startServer, always true.
    bool StartWhenShown(const std::string& gameFolder, const std::string& commandLine);

    bool started() const { return process_.has_value() || startWhenShown_; }

    // Opens the server window on the started server, set up as `setup` says
    // (its rotation's labels those of `maps`, whose maps Change Level offers);
    // nullptr when nothing was started or the window could not be made (the
    // server then runs on, unwatched). `startFailed` is told why when the
    // window starts the game and it cannot start.
    HWND OpenWindow(HINSTANCE instance, const ServerSetup& setup, const MapList& maps,
                    std::function<void(const std::string& report)> startFailed = {});

private:
    WatchedServer server_;
    std::optional<ServerProcess> process_;
    bool startWhenShown_ = false;
};
