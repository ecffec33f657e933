// The main window's table of controls, checked without a window.
#include "ui/main_window_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/input_rules.h"

namespace {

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

TEST(MainWindowLayout, EveryControlLiesInsideItsFrame) {
    for (const ControlSpec& entry : MainWindowLayout()) {
        const ControlSpec* parent = FindControlSpec(entry.parent);
        if (!parent || parent->kind != ControlKind::Frame) continue;
        SCOPED_TRACE(std::string(entry.parent) + " / " + std::string(entry.name) + std::string(entry.text));
        EXPECT_GE(entry.left, 0);
        EXPECT_GE(entry.top, 0);
        EXPECT_LE(entry.left + entry.width, parent->width);
        EXPECT_LE(entry.top + entry.height, parent->height);
    }
    for (const ControlSpec& entry : MainWindowLayout()) {
        if (entry.parent.empty() || entry.kind == ControlKind::TabPage) continue;
        const ControlSpec* page = FindControlSpec(entry.parent);
        if (page->kind != ControlKind::TabPage) continue;
        const ControlSpec& tabs = *FindControlSpec("TAB_General");
        EXPECT_LE(entry.left + entry.width, tabs.width) << entry.name << entry.text;
        EXPECT_LE(entry.top + entry.height, tabs.height) << entry.name << entry.text;
    }
}

TEST(MainWindowLayout, EveryFilteredAndSwitchedFieldIsANumberOrTextField) {
    for (std::string_view name : DigitFilteredFields()) {
        const ControlSpec* entry = FindControlSpec(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->kind, ControlKind::NumberField) << name;
    }
    EXPECT_EQ(FindControlSpec("Memory")->kind, ControlKind::TextField);
    for (const EnablingRule& rule : EnablingRules()) {
        ASSERT_NE(FindControlSpec(rule.option), nullptr) << rule.option;
        for (std::string_view field : rule.fields) ASSERT_NE(FindControlSpec(field), nullptr) << field;
    }
    // The fields that start disabled agree with the default choices.
    std::set<std::string_view> disabled;
    for (const ControlSpec& entry : MainWindowLayout())
        if (!entry.enabled) disabled.insert(entry.name);
    EXPECT_EQ(disabled, (std::set<std::string_view>{"kick_text", "GameLogText", "Memory", "MaxRate", "Frame8",
                                                     "WatchServer"}));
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
    // The options that switch fields are exactly those the enabling rules name.
    for (const ControlSpec& entry : MainWindowLayout()) {
        bool named = false;
        for (const EnablingRule& rule : EnablingRules()) named = named || rule.option == entry.name;
        EXPECT_EQ(entry.command == Command::SwitchFields, named) << entry.name;
    }
    // The digit filter guards exactly the nineteen number fields.
    for (std::string_view field : DigitFilteredFields()) EXPECT_EQ(FindControlSpec(field)->command, Command::EditDigits);
    std::size_t digits = 0;
    for (const ControlSpec& entry : MainWindowLayout()) digits += entry.command == Command::EditDigits;
    EXPECT_EQ(digits, DigitFilteredFields().size());
    const std::pair<const char*, Command> acting[] = {
        {"Engage", Command::Engage},         {"Exitbutton", Command::Exit},      {"b_add_map", Command::AddMap},
        {"b_del_map", Command::RemoveMap},   {"LoadedMaps", Command::ShowPreview}, {"SelectedMaps", Command::ShowPreview},
        {"Label96", Command::OpenWebLink},   {"Label97", Command::OpenMailLink},  {"needpass_yes", Command::Locked},
        {"needpass_no", Command::Locked},    {"Server_Name", Command::EditText},  {"Memory", Command::EditText},
        {"GameCTF", Command::Choose},
    };
    for (const auto& [name, command] : acting) EXPECT_EQ(FindControlSpec(name)->command, command) << name;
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
