#include "watch/server_status.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kOutOfBand = "\xFF\xFF\xFF\xFF";
constexpr std::string_view kStatusHeader = "\xFF\xFF\xFF\xFFstatusResponse\n";

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool HasControl(std::string_view text) {
    for (char c : text)
        if (IsControl(c)) return true;
    return false;
}

// A whole decimal number, with an optional minus, of at most `maxDigits`
// digits, between `low` and `high`.
std::optional<int> WholeNumber(std::string_view text, int low, int high, std::size_t maxDigits = 7) {
    const std::size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits == 0 || digits > maxDigits) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Whether the game's atoi() reads `text` as a number other than 0: blanks,
// a sign, then digits up to the first other character.
bool AtoiNonZero(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (text[i] != '0') return true;
    return false;
}

// `\key\value\key\value`: the first value of each key the watcher needs.
bool ReadServerInfo(std::string_view info, ServerStatus& status) {
    if (info.empty() || info[0] != '\\' || HasControl(info)) return false;
    info.remove_prefix(1);
    bool hasHostname = false, hasMapname = false, hasMaxClients = false, hasGameType = false;
    while (!info.empty()) {
        const std::size_t keyEnd = info.find('\\');
        if (keyEnd == std::string_view::npos || keyEnd == 0) return false;  // a key without a value, or no key
        const std::string_view key = info.substr(0, keyEnd);
        info.remove_prefix(keyEnd + 1);
        const std::size_t valueEnd = info.find('\\');
        const std::string_view value = info.substr(0, valueEnd);
        info.remove_prefix(valueEnd == std::string_view::npos ? info.size() : valueEnd + 1);
        if (valueEnd != std::string_view::npos && info.empty()) return false;  // a trailing "\"
        if (key == "sv_hostname" && !hasHostname) {
            status.hostname = WithoutColourCodes(value);
            hasHostname = true;
        } else if (key == "mapname" && !hasMapname) {
            status.mapname = std::string(value);
            hasMapname = true;
        } else if (key == "sv_maxclients" && !hasMaxClients) {
            const std::optional<int> max = WholeNumber(value, 0, kMaxPlayers, 3);
            if (!max) return false;
            status.maxPlayers = *max;
            hasMaxClients = true;
        } else if (key == "g_gametype" && !hasGameType) {
            status.gameType = WholeNumber(value, 0, 99, 2).value_or(-1);
            hasGameType = true;
        } else if (key.starts_with("g_pMod") && key.size() <= 32 && AtoiNonZero(value) &&
                   std::find(status.modificationsOn.begin(), status.modificationsOn.end(), key) ==
                       status.modificationsOn.end()) {
            status.modificationsOn.emplace_back(key);
        }
    }
    return true;
}

// `<score> <ping> "<name>"`.
std::optional<StatusPlayer> ReadPlayer(std::string_view line) {
    if (HasControl(line)) return std::nullopt;
    const std::size_t scoreEnd = line.find(' ');
    if (scoreEnd == std::string_view::npos) return std::nullopt;
    const std::size_t pingEnd = line.find(' ', scoreEnd + 1);
    if (pingEnd == std::string_view::npos) return std::nullopt;
    const std::string_view quoted = line.substr(pingEnd + 1);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    // The name is all between the first and the last quote: the game writes it
    // as it stands, quotes and all, and the line ends after it.
    const std::string_view name = quoted.substr(1, quoted.size() - 2);
    const std::optional<int> score = WholeNumber(line.substr(0, scoreEnd), -9999999, 9999999);
    const std::optional<int> ping = WholeNumber(line.substr(scoreEnd + 1, pingEnd - scoreEnd - 1), 0, 9999, 4);
    if (!score || !ping) return std::nullopt;
    return StatusPlayer{WithoutColourCodes(name), std::string(name), *score, *ping};
}

}  // namespace

std::string StatusQueryPacket() { return std::string(kOutOfBand) + "getstatus"; }

std::string WithoutColourCodes(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] != '^') {
            ++i;  // the colour's character
            continue;
        }
        if (!IsControl(text[i])) clean += text[i];
    }
    return clean;
}

std::optional<ServerStatus> ParseStatusReply(std::string_view reply) {
    if (reply.size() > kMaxStatusReplySize || reply.substr(0, kStatusHeader.size()) != kStatusHeader)
        return std::nullopt;
    reply.remove_prefix(kStatusHeader.size());
    // The info line and each player line end in a line break; the last may lack it.
    const std::size_t infoEnd = reply.find('\n');
    ServerStatus status;
    if (!ReadServerInfo(reply.substr(0, infoEnd), status)) return std::nullopt;
    if (infoEnd == std::string_view::npos) return status;
    reply.remove_prefix(infoEnd + 1);
    while (!reply.empty()) {
        const std::size_t end = reply.find('\n');
        std::optional<StatusPlayer> player = ReadPlayer(reply.substr(0, end));
        if (!player || status.players.size() == static_cast<std::size_t>(kMaxPlayers)) return std::nullopt;
        status.players.push_back(std::move(*player));
        reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
    }
    return status;
}
