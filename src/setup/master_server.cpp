/*
 * Checks the Master Server text before it reaches the script. IsMasterServerAddress splits off an
 * optional port at the first colon, then accepts the host as either a dotted IPv4 address or a
 * host name, both built from DotParts. MasterServerRefusal applies this only when the address
 * would be written, and wraps a failure in the message shown on ENGAGE!.
 */
#include "setup/master_server.h"

#include <algorithm>
#include <vector>

#include "platform/ascii_digits.h"
#include "setup/setting_fields.h"
#include "setup/settings_refusal.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool AllDigits(std::string_view text) { return !text.empty() && IsDigits(text); }

// A number of at most `digits` digits, from `low` to `high`.
bool IsNumberIn(std::string_view text, std::size_t digits, long low, long high) {
    // The digit count is checked before std::stol, and callers allow at most five digits, so the
    // conversion cannot overflow a long.
    if (!AllDigits(text) || text.size() > digits) return false;
    const long number = std::stol(std::string(text));
    return number >= low && number <= high;
}

// The parts of `text` between dots, empty ones included.
std::vector<std::string_view> DotParts(std::string_view text) {
    std::vector<std::string_view> parts;
    // Each dot closes a part, so "a..b" gives "a", "" and "b", and a trailing dot leaves an empty
    // last part. The list always holds at least one part.
    for (std::size_t start = 0;;) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

// Four numbers from 0 to 255, none with a leading zero (the system reads
// "010" as octal).
bool IsIpv4Address(std::string_view host) {
    const std::vector<std::string_view> parts = DotParts(host);
    return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](std::string_view part) {
               return IsNumberIn(part, 3, 0, 255) && (part.size() == 1 || part[0] != '0');
           });
}

bool IsHostLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '-'; });
}

bool IsHostName(std::string_view host) {
    if (host.size() > 253) return false;
    // An empty label, from "a..b", a trailing dot or an empty host, fails IsHostLabel and so fails
    // the whole name. labels.back() always exists, since DotParts returns at least one part.
    const std::vector<std::string_view> labels = DotParts(host);
    // A name ending in a number is a mistyped address ("10.0.0", "1.2.3.256").
    return std::all_of(labels.begin(), labels.end(), IsHostLabel) && !AllDigits(labels.back());
}

}  // namespace

bool IsMasterServerAddress(std::string_view address) {
    const std::size_t colon = address.find(':');
    const std::string_view host = address.substr(0, colon);
    // Everything after the first colon must be the port, so a second colon fails the digit test.
    // "master.example.org:27950" gives host master.example.org and port 27950.
    if (colon != std::string_view::npos && !IsNumberIn(address.substr(colon + 1), 5, 1, 65535)) return false;
    return IsIpv4Address(host) || IsHostName(host);
}

std::optional<std::string> MasterServerRefusal(const ServerSettings& settings) {
    if (!ListedOnMasterServers(settings) || settings.MasterServer.empty() ||
        IsMasterServerAddress(settings.MasterServer))
        return std::nullopt;
    return "The Master Server \"" + settings.MasterServer +
           "\" is not an address the game can announce the server to: it must be a host name such as "
           "master.example.org or an IPv4 address such as 192.0.2.7, followed by a colon and a port from 1 to 65535 "
           "where the master server listens on a port of its own.\n\nCorrect it, or empty it to keep the game's own "
           "master server, and press ENGAGE! again. " + std::string(kNothingWrittenNote);
}
