// The main window's settings model, without any window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/server_script_parts.h"
#include "script/settings_lines.h"
#include "setup/setting_fields.h"
#include "setup/unwritable_settings.h"
#include "support/temp_folder.h"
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
    // The Master Server is on with Internet, and Internet with Dedicated only.
    SettingsModel listed = DefaultSettingsModel();
    Choose(listed, At("InternetServer"));
    EXPECT_FALSE(IsFieldEnabled(listed, At("InternetServer")));
    EXPECT_FALSE(IsFieldEnabled(listed, At("MasterServer")));
    Choose(listed, At("Dedicated_button"));
    EXPECT_TRUE(IsFieldEnabled(listed, At("LanServer")));
    EXPECT_TRUE(IsFieldEnabled(listed, At("MasterServer")));
    // Fields no choice governs keep their table state.
    const SettingsModel model = DefaultSettingsModel();
    EXPECT_TRUE(IsFieldEnabled(model, At("Server_Name")));
    EXPECT_FALSE(IsFieldEnabled(model, At("kick_text")));
}

// Every field of the window holds its own name in angle brackets, and every
// switch is on (or off): the script written from the model, compared with one
// written out by hand, shows which field each line comes from and when.
SettingsModel EveryFieldNamed(bool switchesOn) {
    SettingsModel model = DefaultSettingsModel();
    for (const SettingField& field : ServerSettingFields()) {
        if (field.kind == SettingKind::YesNo) Choose(model, At(field.controls[switchesOn ? 0 : 1].data()));
        if (field.kind == SettingKind::CheckBox) Choose(model, At(field.controls[0].data()), switchesOn);
    }
    Choose(model, At(switchesOn ? "GameCTF" : "Game1v1"));
    Choose(model, At(switchesOn ? "Dedicated_button" : "NonDedicated_Button"));
    const auto layout = MainWindowLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (IsField(layout[i])) SetFieldText(model, i, "<" + std::string(layout[i].name) + ">");
    return model;
}

TEST(SettingFields, EveryFieldReachesItsScriptLineThroughTheModel) {
    for (const auto& [switchesOn, fixture] : {std::pair{true, "every_switch_on.cfg"},
                                              std::pair{false, "every_switch_off.cfg"}}) {
        SCOPED_TRACE(fixture);
        const SettingsModel model = EveryFieldNamed(switchesOn);
        const ServerSettings settings = ReadServerSettings(model);
        std::string script;
        WriteServerSettingsLines(script, settings);
        EXPECT_EQ(script, ReadAll(std::string(VEXLAR_TEST_DATA "/script/fixtures/") + fixture));
        // Back into a fresh model, as a script read back would go: the same settings.
        SettingsModel shown = DefaultSettingsModel();
        SetServerSettings(shown, settings);
        EXPECT_EQ(ReadServerSettings(shown), settings);
    }
}

TEST(SettingFields, EveryTextSettingIsCheckedAgainstTheCodePage) {
    SettingsModel model = DefaultSettingsModel();
    const auto layout = MainWindowLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (IsField(layout[i])) SetFieldText(model, i, "x\xC4\x80");  // "xĀ"
    std::vector<std::string> captions;
    for (const UnwritableSetting& setting :
         FindUnwritableSettings(ReadServerSettings(model), [](std::string_view) { return false; })) {
        captions.emplace_back(setting.caption);
        EXPECT_EQ(setting.characters, "\xC4\x80") << setting.caption;
    }
    // Every setting typed as text, in the order of the table.
    std::vector<std::string> textSettings;
    for (const SettingField& field : ServerSettingFields())
        if (field.member) textSettings.emplace_back(field.caption);
    EXPECT_EQ(captions, textSettings);
    EXPECT_EQ(captions.front(), "Server Title");
}

// A switched field is on exactly while its switch says yes, whatever else is chosen.
TEST(SettingFields, EverySwitchedFieldFollowsItsSwitch) {
    std::size_t switched = 0;
    for (const SettingField& field : ServerSettingFields()) {
        const SettingField* on = SwitchOf(field);
        if (!on) continue;
        ++switched;
        SCOPED_TRACE(field.caption);
        SettingsModel model = DefaultSettingsModel();
        // A switch that is on only with another choice is switched on first.
        if (!on->onlyWith.empty()) Choose(model, At(std::string(on->onlyWith).c_str()));
        for (bool yes : {true, false, true}) {
            if (on->kind == SettingKind::CheckBox) Choose(model, At(std::string(on->controls[0]).c_str()), yes);
            else Choose(model, At(std::string(on->controls[yes ? 0 : 1]).c_str()));
            EXPECT_EQ(IsFieldEnabled(model, At(std::string(field.controls[0]).c_str())), yes);
        }
    }
    EXPECT_GT(switched, 0u);
    // A field no switch governs keeps its table default.
    const SettingsModel model = DefaultSettingsModel();
    EXPECT_TRUE(IsFieldEnabled(model, At("Server_Name")));
    EXPECT_TRUE(IsFieldEnabled(model, At("MaxPlayers")));
}

TEST(SettingFields, ThePasswordQuestionFollowsTheServerPassword) {
    SettingsModel model = DefaultSettingsModel();
    const std::pair<const char*, bool> cases[] = {
        {"j", true}, {"", false}, {" ", true}, {"none", false}, {"NoNe", false}, {"nones", true}, {"non", true},
    };
    for (const auto& [password, needed] : cases) {
        SetFieldText(model, At("Server_Password"), password);
        EXPECT_EQ(model.chosen[At("needpass_yes")], needed) << password;
        EXPECT_EQ(model.chosen[At("needpass_no")], !needed) << password;
        EXPECT_EQ(ReadServerSettings(model).needpass_yes, needed) << password;
    }
    // Settings put into the model cannot say otherwise.
    ServerSettings settings;
    settings.needpass_yes = true;
    SetServerSettings(model, settings);
    EXPECT_FALSE(model.chosen[At("needpass_yes")]);
}

}  // namespace
