#pragma once
// The port the server listens on. The game opens it before it runs the script,
// so a port other than its own goes on the game's command line.
#include <optional>
#include <string>
#include <string_view>

#include "setup/server_settings.h"

// Why `port` cannot be a server port (it must be a number from 1 to 65535), or
// nullopt. The game would quietly take port 0 as "any port" and wrap a bigger
// number round, so the server would listen where nobody looks.
std::optional<std::string> ServerPortRefusal(std::string_view port);
