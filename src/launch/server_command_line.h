#pragma once
// The game's command line, which starts the server on the script.
#include <string>
#include <string_view>

#include "setup/server_settings.h"

// The command line that starts the server: "+set net_port <port>" before
// "+exec" when the port is not the game's own, otherwise exactly the plain one.
std::string ServerCommandLine(ServerKind kind, std::string_view port);
