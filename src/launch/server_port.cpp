/*
 * Handles the Server Port text. IsDefaultServerPort compares it with the game's own port, the
 * command line adds net_port only for another port, and ServerPortRefusal accepts one to five
 * digits reading from 1 to 65535.
 */
#include "launch/server_port.h"

#include <algorithm>


bool IsDefaultServerPort(std::string_view port) { return port == kDefaultServerPort; }

std::string ServerCommandLine(ServerKind kind, std::string_view port) {
    std::string line = "stvoyHM.exe +set dedicated ";
    line += kind == ServerKind::Dedicated ? "1" : "0";
    if (!IsDefaultServerPort(port)) {
        line += " +set net_port ";
        line += port;
    }
    line += " +exec vexlar.cfg";
    return line;
}

std::optional<std::string> ServerPortRefusal(std::string_view port) {
    // The five-digit limit keeps std::stol from throwing. For example, "65536" is read and then
    // refused, "0" is refused, and "080" is accepted as 80.
    const bool digits =
        !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        const long number = std::stol(std::string(port));
        if (number >= 1 && number <= 65535) return std::nullopt;
    }
    return "The Server Port \"" + std::string(port) +
           "\" is not a port the server can listen on: it must be a number from 1 to 65535 (the game's own "
           "is 27960).";
}
