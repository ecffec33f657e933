// The main window's table of controls, checked without a window.
#include "ui/main_window_layout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "setup/server_setup.h"
#include "setup/setting_fields.h"
#include "ui/input_rules.h"

namespace {

using Command = MainWindowCommand;

// The controls of the settings of kind Digits.
std::vector<std::string_view> DigitSettingControls() {
    std::vector<std::string_view> found;
    for (const SettingField& field : ServerSettingFields())
        if (field.kind == SettingKind::Digits) found.push_back(field.controls[0]);
    return found;
}

bool IsFieldKind(ControlKind kind) {
    return kind == ControlKind::NumberField || kind == ControlKind::TextField || kind == ControlKind::PasswordField;
}

TEST(MainWindowLayout, ParentsComeFirstAndNamesAreUnique) {
    std::set<std::string_view> seen;
    for (const ControlSpec& entry : MainWindowLayout()) {
        if (!entry.parent.empty()) {
            EXPECT_EQ(seen.count(entry.parent), 1u) << entry.name << " in " << entry.parent;
        }
        if (!entry.name.empty()) {
            EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
        }
    }
    EXPECT_EQ(MainWindowLayout().front().name, "Engage");  // first in the focus order
}

// The height a control takes on its page: a drop-down list's table height is
// that of its open list, and closed it is one line high.
int ShownHeight(const ControlSpec& entry) { return entry.kind == ControlKind::DropDownList ? 315 : entry.height; }

TEST(MainWindowLayout, EveryControlLiesInsideItsFrame) {
    for (const ControlSpec& entry : MainWindowLayout()) {
        const ControlSpec* parent = FindControlSpec(entry.parent);
        if (!parent || parent->kind != ControlKind::Frame) continue;
        SCOPED_TRACE(std::string(entry.parent) + " / " + std::string(entry.name) + std::string(entry.text));
        EXPECT_GE(entry.left, 0);
        EXPECT_GE(entry.top, 0);
        EXPECT_LE(entry.left + entry.width, parent->width);
        EXPECT_LE(entry.top + ShownHeight(entry), parent->height);
    }
    for (const ControlSpec& entry : MainWindowLayout()) {
        if (entry.parent.empty() || entry.kind == ControlKind::TabPage) continue;
        const ControlSpec* page = FindControlSpec(entry.parent);
        if (page->kind != ControlKind::TabPage) continue;
        const ControlSpec& tabs = *FindControlSpec("TAB_General");
        EXPECT_LE(entry.left + entry.width, tabs.width) << entry.name << entry.text;
        EXPECT_LE(entry.top + ShownHeight(entry), tabs.height) << entry.name << entry.text;
    }
}

TEST(MainWindowLayout, EveryFilteredAndSwitchedFieldIsANumberOrTextField) {
    for (std::string_view name : DigitSettingControls()) {
        const ControlSpec* entry = FindControlSpec(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->kind, ControlKind::NumberField) << name;
    }
    EXPECT_EQ(FindControlSpec("Memory")->kind, ControlKind::TextField);
    for (const SettingField& field : ServerSettingFields()) {
        for (std::string_view control : field.controls) {
            if (!control.empty()) {
                EXPECT_NE(FindControlSpec(control), nullptr) << control;
            }
        }
        if (SwitchOf(field)) {
            EXPECT_TRUE(IsFieldKind(FindControlSpec(field.controls[0])->kind)) << field.caption;
        }
    }
    // The fields that start disabled agree with the default choices.
    std::set<std::string_view> disabled;
    for (const ControlSpec& entry : MainWindowLayout())
        if (!entry.enabled) disabled.insert(entry.name);
    EXPECT_EQ(disabled, (std::set<std::string_view>{"kick_text", "GameLogText", "Memory", "MaxRate", "Frame8",
                                                     "WatchServer", "DailyRestart", "InternetServer", "LanServer",
                                                     "MasterServer", "ClassChangeTime", "LateJoinTime"}));
}

// A script's value is one its field holds when it is no longer than the
// field takes: the window and the field table count alike.
TEST(MainWindowLayout, EachSettingsFieldTakesAsManyCharactersAsItsRowSays) {
    std::size_t limited = 0;
    for (const SettingField& field : ServerSettingFields()) {
        if (!field.member) continue;
        const ControlSpec* entry = FindControlSpec(field.controls[0]);
        ASSERT_NE(entry, nullptr) << field.caption;
        EXPECT_EQ(static_cast<std::size_t>(entry->maxLength), field.longest) << field.caption;
        limited += field.longest > 0;
    }
    EXPECT_EQ(limited, 22u);  // with the daily restart, Damage Multiplier and the two times of the modifications
}

TEST(MainWindowLayout, SevenTabsEachWithItsPage) {
    const char* captions[] = {"Server Type", "Settings", "Players", "Advanced", "Maps", "Bots", "About"};
    ASSERT_EQ(MainWindowTabs().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(MainWindowTabs()[i].caption, captions[i]);
        const ControlSpec* page = FindControlSpec(MainWindowTabs()[i].page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->kind, ControlKind::TabPage);
    }
}

}  // namespace

TEST(MainWindowLayout, EveryControlThatActsCarriesItsCommand) {
    // The options that switch fields are exactly the controls of the table's
    // switches, and the options of the rows that another row is only on with;
    // and the game types and the modifications' boxes, which decide which
    // modifications may be chosen.
    std::set<std::string_view> switches;
    for (const SettingField& field : ServerSettingFields()) {
        for (const SettingField* on : {field.onlyWith.empty() ? SwitchOf(field) : FindSettingField(field.onlyWith),
                                       SwitchOf(field, true)})
            if (on)
                for (std::string_view control : on->controls)
                    if (!control.empty()) switches.insert(control);
        if (field.kind == SettingKind::GameType || field.script.when == WrittenWhen::Checked)
            for (std::string_view control : field.controls)
                if (!control.empty()) switches.insert(control);
    }
    for (const ControlSpec& entry : MainWindowLayout())
        EXPECT_EQ(entry.command == Command::SwitchFields, switches.count(entry.name) == 1) << entry.name;
    // The digit filter guards exactly the number fields: those of the settings
    // of kind Digits, whose text is kept as typed, and the bot's join delay.
    const std::vector<std::string_view> digitFields = DigitSettingControls();
    for (std::string_view field : digitFields) {
        EXPECT_EQ(FindControlSpec(field)->kind, ControlKind::NumberField) << field;
        EXPECT_EQ(FindControlSpec(field)->command, Command::EditText) << field;
    }
    std::size_t digits = 0;
    for (const ControlSpec& entry : MainWindowLayout())
        digits += entry.kind == ControlKind::NumberField && entry.command == Command::EditText;
    EXPECT_EQ(digits, digitFields.size());
    EXPECT_EQ(FindControlSpec("BotJoinSeconds")->kind, ControlKind::NumberField);
    const std::pair<const char*, Command> acting[] = {
        {"Engage", Command::Engage},         {"Exitbutton", Command::Exit},      {"b_add_map", Command::AddMap},
        {"b_del_map", Command::RemoveMap},   {"LoadedMaps", Command::ShowPreview}, {"SelectedMaps", Command::ShowPreview},
        {"Label96", Command::OpenWebLink},   {"Label97", Command::OpenMailLink},  {"needpass_yes", Command::Locked},
        {"needpass_no", Command::Locked},    {"Server_Name", Command::EditText},  {"Memory", Command::EditText},
        {"GameCTF", Command::SwitchFields},  {"Vote_Yes", Command::Choose},      {"RedTeamRace", Command::ChooseRace},
        {"BotClass", Command::BotClass},
    };
    for (const auto& [name, command] : acting) EXPECT_EQ(FindControlSpec(name)->command, command) << name;
}

TEST(MainWindowLayout, EachBotOptionStandsForItsSkillOrTeam) {
    const struct {
        const char* name;
        Command command;
        int value;
    } options[] = {
        {"bot_skill_1", Command::BotSkill, 1},
        {"bot_skill_2", Command::BotSkill, 2},
        {"bot_skill_3", Command::BotSkill, 3},
        {"bot_skill_4", Command::BotSkill, 4},
        {"bot_skill_5", Command::BotSkill, 5},
        {"bot_team_auto", Command::BotTeam, static_cast<int>(BotTeam::Auto)},
        {"bot_team_red", Command::BotTeam, static_cast<int>(BotTeam::Red)},
        {"bot_team_blue", Command::BotTeam, static_cast<int>(BotTeam::Blue)},
    };
    for (const auto& option : options) {
        SCOPED_TRACE(option.name);
        const ControlSpec* entry = FindControlSpec(option.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, ControlKind::Option);
        EXPECT_EQ(entry->command, option.command);
        EXPECT_EQ(entry->value, option.value);
    }
    // No other control carries out a skill or a team.
    std::size_t carrying = 0;
    for (const ControlSpec& entry : MainWindowLayout())
        carrying += entry.command == Command::BotSkill || entry.command == Command::BotTeam;
    EXPECT_EQ(carrying, std::size(options));
}

TEST(MainWindowLayout, EachFieldsCaptionComesJustBeforeIt) {
    // Screen readers name a field by the label before it in window order.
    const auto layout = MainWindowLayout();
    for (std::size_t i = 1; i < layout.size(); ++i) {
        const ControlKind kind = layout[i].kind;
        if (kind != ControlKind::NumberField && kind != ControlKind::TextField && kind != ControlKind::PasswordField)
            continue;
        std::size_t before = i;
        while (before-- > 0 && layout[before].parent != layout[i].parent) {}
        EXPECT_EQ(layout[before].kind, ControlKind::Label) << layout[i].name;
    }
}
