/*
 * Builds status replies for the server-status tests: one fixed well-formed reply, a generator for
 * replies with a chosen number of players, and a list of named malformed replies. Every reply
 * starts with the same header line, followed by a backslash-separated info line and then one line
 * per player. HostileStatusReplies also saves each reply it returns, plus two well-formed ones, as
 * server_status fuzz seeds.
 */
#include "support/status_replies.h"

#include "support/fuzz_seeds.h"
#include "watch/server_status.h"

namespace {

const std::string kHeader = "\xFF\xFF\xFF\xFFstatusResponse\n";

}  // namespace

// There are three player lines of score, ping and quoted name; the second has a negative score.
const std::string kGameStatusReply = kHeader +
                                     "\\sv_hostname\\Night Shift\\g_gametype\\2\\mapname\\hm_borg1\\sv_maxclients\\8"
                                     "\\version\\ST:V HM v1.20\n"
                                     "12 48 \"Munro\"\n"
                                     "-3 112 \"Seven of Nine\"\n"
                                     "7 0 \"Vesh\"\n";

std::string StatusReply(const std::string& hostname, const std::string& mapname, int maxPlayers, int players) {
    std::string reply = kHeader + "\\sv_hostname\\" + hostname + "\\mapname\\" + mapname + "\\sv_maxclients\\" +
                        std::to_string(maxPlayers) + "\\g_gametype\\2\n";
    for (int i = 0; i < players; ++i)
        reply += std::to_string(i * 3) + " " + std::to_string(20 + i) + " \"Player " + std::to_string(i) + "\"\n";
    return reply;
}

std::vector<HostileReply> HostileStatusReplies() {
    const std::string good = kGameStatusReply;
    // Most entries change one thing in an otherwise plain reply, and each entry's name says what
    // was changed.
    std::vector<HostileReply> replies = {
        {"empty", ""},
        {"another command", "\xFF\xFF\xFF\xFFinfoResponse\n\\hostname\\x\n"},
        {"no out-of-band mark", "statusResponse\n\\sv_hostname\\x\n"},
        {"truncated header", good.substr(0, 10)},
        {"truncated player line", good.substr(0, good.size() - 5)},
        {"header only", kHeader},
        {"oversized", good + std::string(kMaxStatusReplySize, ' ')},
        {"info without a leading backslash", kHeader + "sv_hostname\\x\n"},
        {"key without value", kHeader + "\\sv_hostname\\x\\mapname\n"},
        {"trailing backslash", kHeader + "\\sv_hostname\\x\\\n"},
        {"empty key", kHeader + "\\\\x\n"},
        {"control character in info", kHeader + "\\sv_hostname\\a\x01" "b\n"},
        {"maxclients not a number", kHeader + "\\sv_maxclients\\eight\n"},
        {"maxclients too high", kHeader + "\\sv_maxclients\\65\n"},
        {"maxclients negative", kHeader + "\\sv_maxclients\\-1\n"},
        {"player without quotes", kHeader + "\\sv_hostname\\x\n1 2 Munro\n"},
        {"player without ping", kHeader + "\\sv_hostname\\x\n1 \"Munro\"\n"},
        {"score not a number", kHeader + "\\sv_hostname\\x\nten 2 \"Munro\"\n"},
        {"score too long", kHeader + "\\sv_hostname\\x\n123456789012 2 \"Munro\"\n"},
        {"negative ping", kHeader + "\\sv_hostname\\x\n1 -2 \"Munro\"\n"},
        {"ping with a plus", kHeader + "\\sv_hostname\\x\n1 +2 \"Munro\"\n"},
        {"two spaces", kHeader + "\\sv_hostname\\x\n1  2 \"Munro\"\n"},
        {"blank player line", kHeader + "\\sv_hostname\\x\n\n1 2 \"Munro\"\n"},
        {"control character in a name", kHeader + "\\sv_hostname\\x\n1 2 \"Mu\tnro\"\n"},
        {"65 players", StatusReply("Crowd", "hm_borg1", 64, 65)},
        {"garbage", std::string("\xFF\xFF\xFF\xFF\x00\x13\x37garbage", 14)},
    };
    for (const HostileReply& reply : replies) SaveFuzzSeed("server_status", reply.name, reply.bytes);
    // The well-formed replies are saved as seeds too, under names that no hostile entry uses.
    SaveFuzzSeed("server_status", "game reply", good);
    SaveFuzzSeed("server_status", "64 players", StatusReply("Full", "ctf_voy2", 64, 64));
    return replies;
}
