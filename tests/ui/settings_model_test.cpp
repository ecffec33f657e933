// The main window's settings model, without any window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/main_window_layout.h"
#include "ui/settings_model.h"

namespace {

std::size_t At(const char* name) {
    const int index = ControlIndex(name);
    EXPECT_GE(index, 0) << name;
    return static_cast<std::size_t>(index);
}

TEST(SettingsModel, DefaultsAreTheTablesAndReadAsTheDefaultSettings) {
    const SettingsModel model = DefaultSettingsModel();
    EXPECT_EQ(ReadServerSettings(model), ServerSettings{});
    EXPECT_EQ(model.rotation, std::vector<std::string>{"Assimilation"});
    EXPECT_EQ(NextMapSlot(model), 2);
}

TEST(SettingsModel, ChoosingAnOptionClearsOnlyItsOwnGroup) {
    SettingsModel model = DefaultSettingsModel();
    Choose(model, At("GameCTF"));
    for (const char* other : {"Game1v1", "GameDM", "GameTeamDM"}) EXPECT_FALSE(model.chosen[At(other)]) << other;
    EXPECT_TRUE(model.chosen[At("GameCTF")]);
    // Another frame's pair keeps its choice.
    EXPECT_TRUE(model.chosen[At("NonDedicated_Button")]);
    // The two pairs of the Kick frame and the Player Respawn frame are groups of their own.
    Choose(model, At("kick_yes"));
    EXPECT_FALSE(model.chosen[At("kick_no")]);
    EXPECT_TRUE(model.chosen[At("Player_Respawn_Yes")]);
    EXPECT_EQ(ReadServerSettings(model).gameType, GameType::GameCTF);
}

struct SwitchCase {
    const char* choice;
    bool checked;  // for the check box
    const char* field;
    bool enabled;
};

TEST(SettingsModel, FieldsFollowTheChoiceThatGovernsThem) {
    const SwitchCase cases[] = {
        {"download_no", true, "MaxPackets", false},   {"download_yes", true, "MaxPackets", true},
        {"kick_yes", true, "kick_text", true},        {"kick_no", true, "kick_text", false},
        {"memory_yes", true, "Memory", true},         {"write_max_yes", true, "MaxRate", true},
        {"Player_Respawn_No", true, "Ghost_Time", false}, {"Player_Respawn_No", true, "Player_Respawn_Time", false},
        {"warmup_no", true, "WarmupTime", false},     {"gamelogcheck", true, "GameLogText", true},
        {"gamelogcheck", false, "GameLogText", false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " -> " + c.field);
        SettingsModel model = DefaultSettingsModel();
        Choose(model, At(c.choice), c.checked);
        EXPECT_EQ(IsFieldEnabled(model, At(c.field)), c.enabled);
    }
    // Fields no choice governs keep their table state.
    const SettingsModel model = DefaultSettingsModel();
    EXPECT_TRUE(IsFieldEnabled(model, At("Server_Name")));
    EXPECT_FALSE(IsFieldEnabled(model, At("kick_text")));
}

}  // namespace
