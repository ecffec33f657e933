// The slot of a player to kick, from the game's "status" answer in both forms
// the engines of the game's family print it.
#include "watch/player_slots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The name's length without colour codes, as the engine counts it for the padding.
int VisibleLength(const std::string& name) {
    int n = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A caret and the character after it are skipped together unless that character is also a
        // caret, in which case the first caret counts and the second is looked at afresh. So
        // "^4Munro" counts 5, "^1^^2x" counts 2, and a caret at the end counts 1.
        if (name[i] == '^' && i + 1 < name.size() && name[i + 1] != '^') ++i;
        else ++n;
    }
    return n;
}

struct Player {
    int slot;
    int score;
    std::string ping;  // a number, or CON/ZMB
    std::string name;
};

// A "status" answer as ioquake3 and its Elite Force engine print it.
std::string IoquakeStatus(const std::vector<Player>& players) {
    std::string text = "map: hm_borg1\ncl score ping name            address                                 rate \n"
                       "-- ----- ---- --------------- --------------------------------------- -----\n";
    char field[64];
    for (const Player& p : players) {
        std::snprintf(field, sizeof field, "%2i %5i %4s ", p.slot, p.score, p.ping.c_str());
        // Padding is to 16 visible characters, with at least one space, so "A very long name over
        // sixteen" gets a single space. In this form the "^7" comes after the padding.
        text += field + p.name + std::string(std::max(1, 16 - VisibleLength(p.name)), ' ');
        // A row with ping "0" gets "bot" in the address column and any other row gets a loopback
        // address. Either is padded to 39 characters.
        const std::string address = p.ping == "0" ? "bot" : "127.0.0.1:27961";
        text += "^7" + address + std::string(39 - address.size(), ' ') + " 25000\n";
    }
    return text + "\n";
}

// As the original engines print it.
std::string OriginalStatus(const std::vector<Player>& players) {
    std::string text = "map: hm_borg1\nnum score ping name            lastmsg address               qport rate\n"
                       "--- ----- ---- --------------- ------- --------------------- ----- -----\n";
    char field[64];
    for (const Player& p : players) {
        std::snprintf(field, sizeof field, "%3i %5i %4s ", p.slot, p.score,
                      p.ping == "CON" ? "CNCT" : p.ping == "ZMB" ? "ZMBI" : p.ping.c_str());
        // Here "^7" follows the name at once, and the padding counts raw bytes, colour codes
        // included. It is zero for names of 16 bytes or more, so a long name runs straight into
        // "^7" and the next column.
        text += field + p.name + "^7" + std::string(std::max<int>(0, 16 - static_cast<int>(p.name.size())), ' ');
        text += "     50 127.0.0.1:27961          4769 25000\n";
    }
    return text + "\n";
}

using StatusMaker = std::string (*)(const std::vector<Player>&);

// The test is parameterised over the two printers, so each TEST_P below runs once against each
// form.
class KickTargets : public testing::TestWithParam<StatusMaker> {};

// The names repeat, carry colour codes, quotes and a doubled caret, or run past 16 characters, and
// the slots have gaps. shown[i] is the name as listed, and FindKickTarget must return the slot of
// row i. The two rows named Bob are told apart only by their order among rows of that name.
TEST_P(KickTargets, TheSelectedPlayersSlotWhateverTheName) {
    const std::vector<Player> players = {
        {0, 12, "48", "^4Munro"},   {2, -3, "112", "Seven of Nine"}, {3, 7, "0", "Bob"},
        {5, 1, "30", "Bob"},        {6, 0, "CON", "\"Q\" the \"one\""}, {9, 4, "20", "^1^^2x"},
        {11, 2, "20", "A very long name over sixteen"},
    };
    std::vector<std::string> shown;
    for (const Player& p : players) shown.push_back(p.name);
    const std::string status = GetParam()(players);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const KickTarget target = FindKickTarget(status, shown, i, "shown");
        EXPECT_EQ(target.slot, players[i].slot) << players[i].name << ": " << target.why;
    }
}

// In each case the current rows no longer let the selected index be mapped. The case with Zed
// shows that an added player blocks a repeated name even though both Bobs remain. The same three
// names with a new slot still resolve, giving the second Bob slot 4.
TEST_P(KickTargets, NobodyForAPlayerWhoLeftOrWhenTwoOfOneNameCannotBeToldApart) {
    const std::vector<std::string> shown = {"Munro", "Bob", "Bob"};
    const struct {
        const char* name;
        std::vector<Player> now;
        std::size_t selected;
        const char* why;
    } cases[] = {
        {"the player has gone", {{1, 0, "5", "Bob"}, {3, 0, "5", "Bob"}}, 0, "\"Munro\" is no longer on the server"},
        {"the player is leaving", {{0, 0, "ZMB", "Munro"}, {1, 0, "5", "Bob"}, {3, 0, "5", "Bob"}}, 0,
         "is no longer on the server"},
        {"one of two of a name has gone", {{0, 0, "5", "Munro"}, {3, 0, "5", "Bob"}}, 2, "cannot tell which one"},
        {"another came meanwhile", {{0, 0, "5", "Munro"}, {1, 0, "5", "Bob"}, {2, 0, "5", "Zed"}, {3, 0, "5", "Bob"}},
         1, "cannot tell which one"},
    };
    for (const auto& c : cases) {
        const KickTarget target = FindKickTarget(GetParam()(c.now), shown, c.selected, shown[c.selected]);
        // slot is tested for truth, so "no target" is an empty slot, and why says the reason.
        EXPECT_FALSE(target.slot) << c.name;
        EXPECT_NE(target.why.find(c.why), std::string::npos) << c.name << ": " << target.why;
    }
    // The same players as shown: the second Bob is the second Bob.
    const KickTarget second =
        FindKickTarget(GetParam()({{0, 0, "5", "Munro"}, {1, 0, "5", "Bob"}, {4, 0, "5", "Bob"}}), shown, 2, "Bob");
    EXPECT_EQ(second.slot, 4);
}

INSTANTIATE_TEST_SUITE_P(BothForms, KickTargets, testing::Values(&IoquakeStatus, &OriginalStatus));

TEST(KickTarget, ANameThatStartsLikeAnotherIsNotIt) {
    // "Bob" against "Bob ^7x" and "Bob^7x": the tail must be the engine's own.
    const std::string status = IoquakeStatus({{1, 0, "5", "Bob ^7x"}, {2, 0, "5", "Bob^7x"}});
    EXPECT_FALSE(FindKickTarget(status, {"Bob"}, 0, "Bob").slot);
    // In this form "^7" follows the name directly, so the row for "Bob^7x" begins with exactly the
    // text a row for "Bob" would: "Bob^7".
    const std::string original = OriginalStatus({{1, 0, "5", "Bob^7x"}});
    EXPECT_FALSE(FindKickTarget(original, {"Bob"}, 0, "Bob").slot);
}

// Cases: empty text, a password refusal, a header with no table, and 4000 dashes where the table's
// rule line would be. None of them yields a slot.
TEST(KickTarget, UnreadableAnswersKickNobody) {
    for (const std::string& text : {std::string(""), std::string("Bad rconpassword.\n"),
                                    std::string("map: x\n"), std::string(4000, '-')})
        EXPECT_FALSE(FindKickTarget(text, {"Bob"}, 0, "Bob").slot) << text.substr(0, 20);
    // Index 1 is past the one name in shown, and no slot is given.
    EXPECT_FALSE(FindKickTarget(IoquakeStatus({{1, 0, "5", "Bob"}}), {"Bob"}, 1, "Bob").slot) << "no such row";
    EXPECT_EQ(KickCommand(12), "clientkick 12");
}

// The fields are the slot, the score and the ping, split on spaces. rest is everything after the
// ping and one space, untrimmed. A slot of four digits, a score that is not a number, or a ping
// with letters after its digits is refused, and so is a line that ends before its ping. Of the
// ping words, ZMB sets left and CNCT does not.
TEST(KickTarget, StatusLinesAreReadFieldByField) {
    const struct {
        const char* line;
        bool read;
        int slot;
        bool left;
        const char* rest;
    } cases[] = {
        {" 3     7   48 Bob             ^7bot   0", true, 3, false, "Bob             ^7bot   0"},
        {"12    -5 CNCT Al^7   1 a 2 3", true, 12, false, "Al^7   1 a 2 3"},
        {" 4     0  ZMB x ^7y 1", true, 4, true, "x ^7y 1"},
        {"x 1 2 Bob ^7a 1", false, 0, false, ""},
        {" 1 two 3 Bob", false, 0, false, ""},
        {" 1 2 3x Bob", false, 0, false, ""},
        {" 1 2", false, 0, false, ""},
        {"1234 1 2 Bob", false, 0, false, ""},
    };
    for (const auto& c : cases) {
        const std::optional<StatusSlot> slot = ReadStatusSlot(c.line);
        ASSERT_EQ(slot.has_value(), c.read) << c.line;
        if (!slot) continue;
        EXPECT_EQ(slot->slot, c.slot) << c.line;
        EXPECT_EQ(slot->left, c.left) << c.line;
        EXPECT_EQ(slot->rest, c.rest) << c.line;
    }
}

}  // namespace
