// The server script in its parts: the one order every writer and the
// console-limit check share.
#include "script/server_script_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ansi_text.h"
#include "script/comment_lines.h"
#include "script/script_refusal.h"
#include "script/server_script_file.h"
#include "support/default_script.h"

namespace {

// This setup gives every section at least one part: a dedicated internet server with a master
// server, two Other Commands lines, one later command, one map and one bot.
ServerSetup FullSetup() {
    ServerSetup setup;
    setup.settings.serverKind = ServerKind::Dedicated;
    setup.settings.internetServer = true;
    setup.settings.MasterServer = "master.example.org";
    setup.settings.ServerPort = "27961";
    setup.settings.Other_Commands = "exec a.cfg\r\nexec b.cfg";
    setup.settings.Later_Commands = "say hi";
    setup.rotation = {"Assimilation"};
    setup.bots = {{"Munro", 3, BotTeam::Red, "Bubba", "10"}};
    return setup;
}

// Consecutive parts of the same section collapse into one entry, so the result is the order of
// sections. A section that comes back after another is listed again, which is how Header appears
// twice in the kept script.
std::vector<ScriptSection> Sections(const ScriptParts& parts) {
    std::vector<ScriptSection> sections;
    for (const ScriptPart& part : parts)
        if (sections.empty() || sections.back() != part.section) sections.push_back(part.section);
    return sections;
}

TEST(ServerScriptParts, TheWindowsDefaultsAreTheScriptEngageWrites) {
    ServerSetup setup;
    setup.rotation = {"Assimilation"};
    // A default setup with one map must join to DefaultScript byte for byte.
    EXPECT_EQ(JoinedScript(AssembleServerScript(setup, StockMapList())), DefaultScript());
}

TEST(ServerScriptParts, ThePartsComeInTheOrderTheyAreWritten) {
    using S = ScriptSection;
    const ScriptParts run = AssembleServerScript(FullSetup(), StockMapList());
    EXPECT_EQ(Sections(run),
              (std::vector<S>{S::Header, S::Settings, S::OtherCommands, S::Rotation, S::Bots, S::LaterCommands}));
    // ScriptKind::Kept inserts the comment lines after the first header line, which splits Header
    // into two runs.
    const ScriptParts kept = AssembleServerScript(FullSetup(), StockMapList(), ScriptKind::Kept);
    EXPECT_EQ(Sections(kept), (std::vector<S>{S::Header, S::CommentLines, S::Header, S::Settings, S::OtherCommands,
                                               S::Rotation, S::Bots, S::LaterCommands}));
    // The comment lines follow the first line, which says who wrote the script.
    EXPECT_EQ(kept[0].text, std::string(ScriptHeaderLines()[0]) + "\r\n");
    EXPECT_EQ(kept[1].text, CommentLines(FullSetup().settings));
    EXPECT_NE(kept[1].text.find("//Server Port: 27961\r\n"), std::string::npos) << kept[1].text;
    // The kept parts joined together are exactly what ServerScriptText returns.
    EXPECT_EQ(JoinedScript(kept), ServerScriptText(FullSetup(), StockMapList()));

    // The master server is a settings line; Other Commands come after the last of them, a part a line.
    ASSERT_GE(run.size(), 7u);
    // Counting from the end, the last six parts are the master server, two Other Commands lines,
    // the rotation, the bot and the later command.
    const ScriptPart& master = run[run.size() - 6];
    EXPECT_EQ(master.name, "Master Server");
    EXPECT_EQ(master.text, "seta sv_master1 \"master.example.org\"\r\n");
    EXPECT_EQ(run[run.size() - 5].name, "Other Commands, line 1");
    EXPECT_EQ(run[run.size() - 4].text, "exec b.cfg\r\n");
    // The whole rotation, Set lines and the starting vstr, is a single part.
    EXPECT_EQ(run[run.size() - 3].text,
              "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n");
    // Outside team games no team is written.
    EXPECT_EQ(run[run.size() - 2].text, "addbot \"Munro\" 3 \"\" \"\" 10000 \"Bubba\"\r\n");
    // Once the first level is up: after the rotation's start and the line-up.
    EXPECT_EQ(run.back().name, "Other Commands once the first level is up, line 1");
    EXPECT_EQ(run.back().text, "say hi\r\n");

    const std::string whole = JoinedScript(run);
    // A section range joins the parts from the first section to the last, both included, so these
    // two ranges split the script into two pieces that add up to the whole.
    EXPECT_EQ(JoinedScript(run, S::Header, S::OtherCommands) + JoinedScript(run, S::Rotation, S::LaterCommands),
              whole);
    std::string settingsLines;
    // The standalone settings writer must produce the same text as the parts from Header through
    // Other Commands.
    WriteServerSettingsLines(settingsLines, FullSetup().settings);
    EXPECT_EQ(settingsLines, JoinedScript(run, S::Header, S::OtherCommands));
}

TEST(ServerScriptParts, AnEmptyRotationHasNoRotationLines) {
    ServerSetup setup = FullSetup();
    setup.rotation.clear();
    const ScriptParts parts = AssembleServerScript(setup, StockMapList());
    // With no maps, the Rotation range joins to an empty string rather than to a bare vstr line.
    EXPECT_EQ(JoinedScript(parts, ScriptSection::Rotation, ScriptSection::Rotation), "");
}

// The console-limit check names long lines in the order the script holds them.
TEST(ServerScriptParts, LongLinesAreNamedInTheScriptsOrder) {
    // Both the master server line and the Other Commands line are over the limit, so the refusal
    // has to list the two in the order the script holds them.
    ServerSetup setup = FullSetup();
    setup.settings.MasterServer = std::string(1100, 'm');
    setup.settings.Other_Commands = std::string(1100, 'k');
    const std::optional<std::string> refusal = ConsoleLimitsRefusal(setup, StockMapList());
    ASSERT_TRUE(refusal);
    const std::size_t master = refusal->find("\nMaster Server:  a line of ");
    const std::size_t other = refusal->find("\nOther Commands, line 1:  a line of ");
    ASSERT_NE(master, std::string::npos) << *refusal;
    ASSERT_NE(other, std::string::npos) << *refusal;
    EXPECT_LT(master, other) << *refusal;
}

}  // namespace
