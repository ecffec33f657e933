#pragma once
// The game's command line, which starts the server on the script.
#include <string>

#include "setup/server_settings.h"

// The command line that starts the server of `settings`: "dedicated 0" for a
// listen server, 1 for a dedicated server on the LAN only, 2 for one announced
// to the master servers; "+set net_port <port>" before "+exec" when the port
// is not the game's own.
std::string ServerCommandLine(const ServerSettings& settings);
