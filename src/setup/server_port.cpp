/*
 * Refuses a Server Port that is not a plain number from 1 to 65535. The five-digit limit keeps
 * std::stol from overflowing, and "0", "65536" and "" all get the message.
 */
#include "setup/server_port.h"

#include <algorithm>

#include "platform/ascii_digits.h"

std::optional<std::string> ServerPortRefusal(std::string_view port) {
    const bool digits =
        !port.empty() && port.size() <= 5 && IsDigits(port);
    if (digits) {
        const long number = std::stol(std::string(port));
        if (number >= 1 && number <= 65535) return std::nullopt;
    }
    return "The Server Port \"" + std::string(port) +
           "\" is not a port the server can listen on: it must be a number from 1 to 65535 (the game's own "
           "is " + kDefaultServerPort + ").";
}
