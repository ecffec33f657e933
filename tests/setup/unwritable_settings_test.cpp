// What the server script cannot carry as typed: characters the code page
// lacks, number fields holding more than digits, quoted values holding a
// double quote.
#include "setup/unwritable_settings.h"

#include <gtest/gtest.h>

#include "setup/setting_fields.h"

namespace {

// Each row sets one field of default settings and expects either no refusal or one containing the
// given text. Defaults alone pass, as the digits row shows.
TEST(UnreadableSettings, NumberFieldsTakeDigitsOnlyAndQuotedValuesNoQuote) {
    struct Case {
        const char* name;
        // Pointer to the ServerSettings string the row writes, so one loop covers number fields
        // and quoted fields alike.
        std::string ServerSettings::*member;
        std::string value;
        const char* named;  // a part of the refusal, or "" for none
    };
    const Case cases[] = {
        {"digits", &ServerSettings::GameTime, "15", ""},
        {"an emptied number field", &ServerSettings::GameTime, "", ""},
        {"text pasted into a number field", &ServerSettings::GameTime, "a-",
         "These number fields hold more than digits, so the game would not read them as typed:\n\nGame Time Limit:  a-"},
        {"a blank in a number", &ServerSettings::ServerPort, "27 960", "Server Port:  27 960"},
        {"a quote in the title", &ServerSettings::Server_Name, "a\";quit;\"b",
         "These settings hold a double quote, which the server script cannot carry: the game would end the value at "
         "the quote and run the rest as console commands:\n\nServer Title"},
        {"a quote in the log file", &ServerSettings::GameLogText, "C:\\\"x\"", "\n\nServer Log File"},
        {"a quote in the console password", &ServerSettings::Console_Password, "\"", "\n\nConsole Password"},
        {"a quote in Server Memory", &ServerSettings::Memory, "2\"4", "\n\nServer Memory"},
        {"the host's own commands carry quotes as they stand", &ServerSettings::Other_Commands, "say \"hi\"", ""},
        {"a semicolon in a quoted value stays inside it", &ServerSettings::Server_Name, "a;b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSettings settings;
        // Every other field keeps its default, so any refusal comes from this one field.
        settings.*c.member = c.value;
        const std::optional<std::string> refusal = UnreadableSettingsRefusal(settings);
        if (std::string(c.named).empty()) {
            // The streamed *refusal is evaluated only when the check fails, that is, only when a
            // refusal exists.
            EXPECT_FALSE(refusal) << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->find(c.named), std::string::npos) << *refusal;
        // Both kinds of refusal carry the same closing instruction, whichever field caused them.
        EXPECT_NE(refusal->find("Change them and press ENGAGE! again. Nothing was written and the server was not "
                                "started."),
                  std::string::npos);
    }
    // Every quoted text row is checked, and no row of the host's own lines.
    for (const SettingField& field : ServerSettingFields()) {
        // Rows without a member cannot be set, and only text rows are given a lone double quote.
        if (!field.member || field.kind != SettingKind::Text) continue;
        ServerSettings settings;
        settings.*field.member = "\"";
        // A quote must be refused exactly for rows written into the script as quoted values. Rows
        // of the host's own lines pass, as the Other_Commands row above shows.
        const bool quoted = field.goes == Goes::Script && field.script.quoting == Quoting::Quoted;
        EXPECT_EQ(UnreadableSettingsRefusal(settings).has_value(), quoted) << field.caption;
    }
}

}  // namespace
