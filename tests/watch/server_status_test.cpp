// The status query and the reading of the game's statusResponse, from the
// bytes an id Tech 3 server sends and from hostile ones.
#include "watch/server_status.h"

#include <gtest/gtest.h>

#include "support/status_replies.h"

namespace {

// The query is the four 0xFF bytes followed by getstatus, with no newline.
TEST(ServerStatus, PacketsAreTheGamesOwn) {
    EXPECT_EQ(StatusQueryPacket(), std::string("\xFF\xFF\xFF\xFFgetstatus"));
}

// kGameStatusReply comes from the support header. Players come out in the reply's order, with
// score and ping read as signed numbers.
TEST(ServerStatus, ReadsTheServerInfoAndEveryPlayer) {
    const std::optional<ServerStatus> status = ParseStatusReply(kGameStatusReply);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->hostname, "Night Shift");
    EXPECT_EQ(status->mapname, "hm_borg1");
    EXPECT_EQ(status->maxPlayers, 8);
    ASSERT_EQ(status->players.size(), 3u);
    EXPECT_EQ(status->players[0].name, "Munro");
    EXPECT_EQ(status->players[0].score, 12);
    EXPECT_EQ(status->players[0].ping, 48);
    EXPECT_EQ(status->players[1].name, "Seven of Nine");
    EXPECT_EQ(status->players[1].score, -3);
    EXPECT_EQ(status->players[2].name, "Vesh");
    EXPECT_EQ(status->players[2].ping, 0);
}

// The game type and the modifications on, as the game's server browser reads them.
TEST(ServerStatus, ReadsTheGameTypeAndTheModificationsOn) {
    // gameType is -1 when g_gametype is absent or not taken, as with "x" and "123". A modification
    // is listed when its value reads as a number above zero, and " 2x" counts. "-1", "0" and "yes"
    // do not. The list keeps the reply's order, and a key given twice, first -1 then 1, appears
    // once.
    const std::string header = "\xFF\xFF\xFF\xFFstatusResponse\n";
    const struct {
        const char* info;
        int gameType;
        std::vector<std::string> on;
    } cases[] = {
        {"\\mapname\\x", -1, {}},
        {"\\g_gametype\\4\\g_pModDisintegration\\1\\g_pModElimination\\0", 4, {"g_pModDisintegration"}},
        {"\\g_pModSpecialties\\ 2x\\g_gametype\\3\\g_pModElimination\\1", 3,
         {"g_pModSpecialties", "g_pModElimination"}},
        {"\\g_gametype\\x\\g_pModActionHero\\-1\\g_pModActionHero\\1", -1, {"g_pModActionHero"}},
        {"\\g_gametype\\123\\g_pModAssimilation\\yes", -1, {}},
    };
    for (const auto& c : cases) {
        const std::optional<ServerStatus> status = ParseStatusReply(header + c.info);
        ASSERT_TRUE(status) << c.info;
        EXPECT_EQ(status->gameType, c.gameType) << c.info;
        EXPECT_EQ(status->modificationsOn, c.on) << c.info;
    }
}

TEST(ServerStatus, AnEmptyServerAndTheLargestOneAreRead) {
    // The fourth argument is the number of players. Zero players parse to an empty list.
    const std::optional<ServerStatus> empty = ParseStatusReply(StatusReply("Quiet", "hm_voy1", 4, 0));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->players.empty());
    // At 64 players the last one is "Player 63", so the names count from 0.
    const std::optional<ServerStatus> full = ParseStatusReply(StatusReply("Full", "ctf_voy2", 64, 64));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->players.size(), 64u);
    EXPECT_EQ(full->players[63].name, "Player 63");
}

// Each hostile reply must give no status at all, not a partial one. SCOPED_TRACE names the reply
// that failed.
TEST(ServerStatus, HostileRepliesAreRefusedWhole) {
    for (const HostileReply& hostile : HostileStatusReplies()) {
        SCOPED_TRACE(hostile.name);
        EXPECT_FALSE(ParseStatusReply(hostile.bytes));
    }
}

TEST(ServerStatus, ColourCodesGoAsTheGameCleansThem) {
    const struct {
        const char* text;
        const char* clean;
    } cases[] = {
        {"^1Red ^7Alert", "Red Alert"}, {"^^1x", "^x"},       {"a^", "a^"},         {"^^", "^^"},
        {"tab\there", "tabhere"},       {"\x7F" "del", "del"}, {"caf\xE9", "caf\xE9"}, {"^\x01" "a", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutColourCodes(c.text), c.clean) << c.text;
    const std::optional<ServerStatus> status =
        ParseStatusReply(std::string("\xFF\xFF\xFF\xFFstatusResponse\n\\sv_hostname\\^4Blue ^7Base\\mapname\\hm_borg1"
                                     "\\sv_maxclients\\2\n5 20 \"^2Green^7Guy\"\n"));
    ASSERT_TRUE(status);
    // hostname and name are cleaned of colour codes, while rawName keeps them.
    EXPECT_EQ(status->hostname, "Blue Base");
    EXPECT_EQ(status->players.at(0).name, "GreenGuy");
    EXPECT_EQ(status->players.at(0).rawName, "^2Green^7Guy");
}

// The game writes a name as it stands between two quotes, and the line ends after it.
TEST(ServerStatus, ANameWithQuotesIsAllBetweenTheFirstAndTheLastQuote) {
    // "Mu"nro" shows a quote inside a name is kept. Three quotes give a name of one quote, the one
    // between the first and the last.
    const std::optional<ServerStatus> status = ParseStatusReply(
        std::string("\xFF\xFF\xFF\xFFstatusResponse\n\\sv_hostname\\x\n1 2 \"Mu\"nro\"\n3 4 \"\"\"\n"));
    ASSERT_TRUE(status);
    ASSERT_EQ(status->players.size(), 2u);
    EXPECT_EQ(status->players[0].name, "Mu\"nro");
    EXPECT_EQ(status->players[1].name, "\"");
}

}  // namespace
