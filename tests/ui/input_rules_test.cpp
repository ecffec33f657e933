#include "ui/input_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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

TEST(InputRules, TwentyOneNumberFieldsAreFilteredButNotMemoryNorThePasswords) {
    const auto fields = DigitFilteredFields();
    const std::set<std::string_view> unique(fields.begin(), fields.end());
    EXPECT_EQ(unique.size(), 21u);
    for (const char* free : {"Memory", "Console_Password", "Private_Password", "Server_Password", "Server_Name"})
        EXPECT_EQ(unique.count(free), 0u) << free;
    for (const char* digits : {"kick_text", "MaxPackets", "Private_Slots", "MaxPlayers", "ServerPort"})
        EXPECT_EQ(unique.count(digits), 1u) << digits;
}

TEST(InputRules, EachSwitchHasAnOnAndAnOffRuleForTheSameFields) {
    const std::set<std::string> noRule = {"flood_yes", "Pure_yes", "Cheats_yes", "adapt_respawn_yes", "holo_yes",
                                          "friendly_yes", "Vote_Yes", "needpass_yes", "GameCTF"};
    std::set<std::string> options;
    for (const EnablingRule& rule : EnablingRules()) {
        options.insert(std::string(rule.option) + (rule.enable ? "+" : "-"));
        EXPECT_EQ(noRule.count(std::string(rule.option)), 0u) << rule.option;
    }
    EXPECT_EQ(options.size(), 16u);
    for (const EnablingRule& rule : EnablingRules()) {
        std::string partner(rule.option);
        if (partner == "Dedicated_button") partner = "NonDedicated_Button";
        else if (partner == "NonDedicated_Button") partner = "Dedicated_button";
        else if (partner.ends_with("_yes")) partner.replace(partner.size() - 4, 4, "_no");
        else if (partner.ends_with("_Yes")) partner.replace(partner.size() - 4, 4, "_No");
        else if (partner.ends_with("_no")) partner.replace(partner.size() - 3, 3, "_yes");
        else if (partner.ends_with("_No")) partner.replace(partner.size() - 3, 3, "_Yes");
        bool found = false;
        for (const EnablingRule& other : EnablingRules())
            if (other.option == partner && other.enable != rule.enable) {
                EXPECT_TRUE(std::equal(other.fields.begin(), other.fields.end(), rule.fields.begin(), rule.fields.end()));
                found = true;
            }
        EXPECT_TRUE(found) << rule.option;
    }
}

}  // namespace
