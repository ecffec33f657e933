#include "ui/watched_server_start_win32.h"

#include <utility>

bool WatchedServerStart::Start(const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
    process_ = ServerProcess::Start(gameFolder, commandLine, error);
    server_.gameFolder = gameFolder;
    server_.commandLine = commandLine;
    return process_.has_value();
}

HWND WatchedServerStart::OpenWindow(HINSTANCE instance, const ServerSettings& settings) {
    if (!process_) return nullptr;
    server_.title = settings.Server_Name;
    server_.port = settings.ServerPort;
    server_.consolePassword = settings.Console_Password;
    HWND window = OpenServerWindow(instance, server_, std::move(*process_));
    process_.reset();
    return window;
}
