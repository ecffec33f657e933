#include "ui/input_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "setup/setting_fields.h"
#include "ui/main_window_layout.h"

namespace {

TEST(InputRules, DigitFilterPassesDigitsAndEditingKeysOnly) {
    for (char32_t c = U'0'; c <= U'9'; ++c) EXPECT_TRUE(DigitFilterPasses(c));
    // DEL is what the edit control types for Ctrl+Backspace: it must not reach the script.
    for (char32_t c : {U'a', U'Z', U'-', U'.', U' ', U'+', U'e', U'\u0660' /* Arabic-Indic zero */, U'\u00BD',
                       char32_t{0x7F}, char32_t{0x80}, char32_t{0x9F}})
        EXPECT_FALSE(DigitFilterPasses(c)) << static_cast<unsigned>(c);
    // Backspace and Ctrl+A/C/V/X/Z reach the field; Enter and Escape do not.
    for (char32_t c : {U'\b', char32_t{0x01}, char32_t{0x03}, char32_t{0x16}, char32_t{0x18}, char32_t{0x1A}})
        EXPECT_TRUE(DigitFilterPasses(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'\r', U'\n', char32_t{0x1B}}) EXPECT_FALSE(DigitFilterPasses(c)) << static_cast<unsigned>(c);
}

// The digit filter goes on every field of kind NumberField: those of the
// settings of kind Digits, and nothing that takes free text.
TEST(InputRules, TheNumberFieldsAreFilteredButNotMemoryNorThePasswords) {
    std::vector<std::string_view> fields;
    for (const SettingField& field : ServerSettingFields())
        if (field.kind == SettingKind::Digits) fields.push_back(field.controls[0]);
    const std::set<std::string_view> unique(fields.begin(), fields.end());
    EXPECT_EQ(unique.size(), fields.size());
    // Exactly the window's number fields that hold a setting.
    std::set<std::string_view> numberFields;
    for (const ControlSpec& entry : MainWindowLayout())
        if (entry.kind == ControlKind::NumberField && FindSettingField(entry.name)) numberFields.insert(entry.name);
    EXPECT_EQ(unique, numberFields);
    for (const char* free : {"Memory", "Console_Password", "Private_Password", "Server_Password", "Server_Name"})
        EXPECT_EQ(unique.count(free), 0u) << free;
    for (const char* digits : {"kick_text", "MaxPackets", "Private_Slots", "MaxPlayers", "ServerPort"})
        EXPECT_EQ(unique.count(digits), 1u) << digits;
}

// The switches as the window shows them: each yes/no or check box that
// switches a field on and off, and the options that switch nothing.
TEST(InputRules, TheSwitchesAreTheTablesAndNothingElse) {
    const std::set<std::string> switches = {"download_yes", "kick_yes", "memory_yes", "Player_Respawn_Yes",
                                            "warmup_yes", "write_max_yes", "gamelogcheck", "InternetServer",
                                            "pModSpecialties", "pModElimination", "WatchServer"};
    std::set<std::string> found;
    for (const SettingField& field : ServerSettingFields())
        if (const SettingField* on = SwitchOf(field)) found.insert(std::string(on->controls[0]));
    EXPECT_EQ(found, switches);
}

}  // namespace
