#pragma once
// The game's own status query: a connectionless packet (four 0xFF bytes, then
// "getstatus") that any id Tech 3 server answers on its port with
// "statusResponse", a line of its server info ("\key\value" pairs) and one
// line per player: score, ping and the name in double quotes.
//
// A reply is outside input: anything on the port may answer. It is read with
// every size and field checked, and whatever does not look exactly like the
// game's answer is refused as a whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The query, as sent.
std::string StatusQueryPacket();

// The largest reply taken: the game's own largest packet. A longer one is refused.
inline constexpr std::size_t kMaxStatusReplySize = 16384;
// The game keeps at most 64 players (sv_maxclients); a reply with more is refused.
inline constexpr int kMaxPlayers = 64;

struct StatusPlayer {
    std::string name;     // colour codes removed; the game's bytes (ANSI code page)
    std::string rawName;  // as the game sent it, colour codes and all
    int score = 0;
    int ping = 0;
};

struct ServerStatus {
    std::string hostname;  // sv_hostname, colour codes removed
    std::string mapname;   // the level's file name, as the server reports it
    int maxPlayers = 0;    // sv_maxclients; 0 when the server does not say
    int gameType = -1;     // g_gametype; -1 when the server does not say or says no whole number
    // The game's modification switches (g_pMod...) that the server reports on,
    // as the game's server browser reads them (a number other than 0), in the
    // order of the reply.
    std::vector<std::string> modificationsOn;
    std::vector<StatusPlayer> players;
};

// The reply's status, or nullopt when `reply` is not a whole, well-formed
// statusResponse: a wrong header, a reply over kMaxStatusReplySize, an info
// string that is not "\key\value" pairs, a player line that is not
// `<score> <ping> "<name>"`, a number out of range, a control character, or
// more than kMaxPlayers players.
std::optional<ServerStatus> ParseStatusReply(std::string_view reply);

// Text as the game cleans it of colours: a "^" followed by any character but
// "^" or the end is removed with that character, and so are control
// characters. Bytes past ASCII stay (names are in the system's code page).
std::string WithoutColourCodes(std::string_view text);
