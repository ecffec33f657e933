#include "setup/private_slots.h"

#include <gtest/gtest.h>

namespace {

struct SlotsCase {
    const char* password;
    const char* slots;
    const char* maxPlayers;
    const char* refusal;  // a part of the message, or nullptr when the settings pass
};

TEST(PrivateSlots, APasswordNeedsSlotsAndSlotsNeedAPasswordAndRoomForOthers) {
    const SlotsCase cases[] = {
        {"", "0", "8", nullptr},
        {"", "", "8", nullptr},  // an emptied field counts as 0, as the game reads it
        {"pp", "1", "8", nullptr},
        {"pp", "7", "8", nullptr},
        {"pp", "007", "8", nullptr},
        {"pp", "0", "8", "The Private Client Password keeps no slot: Private Slots is 0."},
        {"pp", "", "8", "Private Slots is 0."},
        {"pp", "8", "8", "Private Slots (8) must be fewer than Maximum Players (8)"},
        {"pp", "12", "8", "Private Slots (12) must be fewer than Maximum Players (8)"},
        {"pp", "1", "", "Private Slots (1) must be fewer than Maximum Players (0)"},
        {"pp", "99999999999999999999", "999", "must be fewer than Maximum Players (999)"},
        {"", "1", "8", "Private Slots keeps 1 slot for the Private Client Password, but no password is typed"},
        {"", "3", "8", "Private Slots keeps 3 slots for"},
    };
    for (const SlotsCase& c : cases) {
        SCOPED_TRACE(std::string(c.password) + " / " + c.slots + " / " + c.maxPlayers);
        ServerSettings settings;
        settings.Private_Password = c.password;
        settings.Private_Slots = c.slots;
        settings.MaxPlayers = c.maxPlayers;
        const std::optional<std::string> refusal = PrivateSlotsRefusal(settings);
        if (!c.refusal) {
            EXPECT_EQ(refusal, std::nullopt);
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        EXPECT_TRUE(refusal->ends_with("Nothing was written and the server was not started.")) << *refusal;
    }
}

// A client sends one password (userinfo "password"): the engine opens a
// private slot when it is sv_privatePassword, and the game's ClientConnect
// then turns it away unless it is g_password too.
TEST(PrivateSlots, AServerPasswordNeedsTheSamePrivatePassword) {
    const struct {
        const char* serverPassword;
        const char* privatePassword;
        bool refused;
    } cases[] = {
        {"", "pp", false},
        {"none", "pp", false},  // "none" is no password to the game
        {"NONE", "pp", false},
        {"pp", "pp", false},
        {"jp", "", false},
        {"jp", "pp", true},
        {"PP", "pp", true},  // the game compares them exactly
        {"pp ", "pp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.serverPassword) + " / " + c.privatePassword);
        ServerSettings settings;
        settings.Server_Password = c.serverPassword;
        settings.Private_Password = c.privatePassword;
        settings.Private_Slots = *c.privatePassword ? "2" : "0";
        const std::optional<std::string> refusal = PrivateSlotsRefusal(settings);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_NE(refusal->find("leave the private slots unusable"), std::string::npos) << *refusal;
            EXPECT_TRUE(refusal->ends_with("Nothing was written and the server was not started.")) << *refusal;
        }
    }
}

}  // namespace
