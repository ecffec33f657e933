/*
 * Records how the game server is started, either launching its process at once or leaving the
 * launch to the server window. OpenWindow then hands the launch details and any kept process to
 * the server window. It returns nullptr unless one of the two starts came first.
 */
#include "ui/watched_server_start_win32.h"

#include <utility>

#include "platform/ansi_text.h"
#include "setup/daily_restart_time.h"
#include "ui/level_choices.h"

bool WatchedServerStart::Start(const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
    // The folder and command line are kept even when the start fails.
    process_ = ServerProcess::Start(gameFolder, commandLine, error);
    server_.gameFolder = gameFolder;
    server_.commandLine = commandLine;
    return process_.has_value();
}

bool WatchedServerStart::StartWhenShown(const std::string& gameFolder, const std::string& commandLine) {
    startWhenShown_ = true;
    server_.gameFolder = gameFolder;
    server_.commandLine = commandLine;
    return true;
}

HWND WatchedServerStart::OpenWindow(HINSTANCE instance, const ServerSetup& setup, const MapList& maps,
                                    std::function<void(const std::string& report)> startFailed) {
    if (!started()) return nullptr;
    const ServerSettings& settings = setup.settings;
    server_.title = settings.Server_Name;
    server_.port = settings.ServerPort;
    // The game reads the script in the system's code page: so do the commands
    // sent to it, and the replies that are masked of the password.
    server_.consolePassword = Utf8ToAnsi(settings.Console_Password);
    server_.levels = LevelChoices(setup.rotation, maps);
    server_.dailyRestart = ReadTimeOfDay(settings.dailyRestart);
    server_.startFailed = std::move(startFailed);
    HWND window = OpenServerWindow(instance, server_, std::move(process_));
    // Clearing both the process and the pending start makes started() false, so a second
    // OpenWindow returns nullptr.
    process_.reset();
    startWhenShown_ = false;
    return window;
}
