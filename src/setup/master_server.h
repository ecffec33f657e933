#pragma once
// The master server a dedicated server listed on the internet is announced
// to: the game sends it heartbeats at the address in sv_master1, so the
// address must be one the game can look up.
#include <optional>
#include <string>
#include <string_view>

#include "setup/server_settings.h"

// Whether `address` is a host name (letters, digits and hyphens in dot-separated
// labels of 1 to 63 characters, at most 253 in all, the last not a number) or
// a dotted IPv4 address (four numbers from 0 to 255, no leading zeros), either followed by
// ":<port>" with a port from 1 to 65535 or by nothing.
bool IsMasterServerAddress(std::string_view address);

// Why the Master Server of `settings` cannot be written, or nullopt: it is
// checked only for a server listed on the master servers and only when not
// empty, as only then does it reach the script.
std::optional<std::string> MasterServerRefusal(const ServerSettings& settings);
