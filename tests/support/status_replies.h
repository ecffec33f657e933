#pragma once
// statusResponse packets as the game sends them, and hostile ones that must
// count as no answer. The native tests, the server window's tests, the fuzz
// seeds and the parser's benchmark share them.
#include <string>
#include <vector>

// Three players on "Night Shift" (hm_borg1, 8 slots), one of them a bot with ping 0.
extern const std::string kGameStatusReply;

// A reply of `players` players named "Player 0", "Player 1", ...
std::string StatusReply(const std::string& hostname, const std::string& mapname, int maxPlayers, int players);

struct HostileReply {
    const char* name;
    std::string bytes;
};
// Each one refused by the reader.
std::vector<HostileReply> HostileStatusReplies();
