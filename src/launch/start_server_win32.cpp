#include "launch/start_server.h"

#include "launch/server_process_win32.h"

// The game runs on by itself: no waiting, no handle kept.
bool StartServer(const std::string& gameFolder, const std::string& commandLine, SystemError& error) {
    return ServerProcess::Start(gameFolder, commandLine, error).has_value();
}
