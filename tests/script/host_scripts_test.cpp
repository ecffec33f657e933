// Hosts' own scripts, in the forms they take in the wild, opened and written
// again: the written script makes the game do what the host's did (the same
// values set, the same levels, the same commands before the first level and
// once it is up), as a model of the game's console runs both; and it opens
// and saves again to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ansi_text.h"
#include "script/server_script_file.h"
#include "script/server_script_reader.h"
#include "support/fuzz_seeds.h"
#include "support/game_console_model.h"

namespace {

bool AnyBot(std::string_view) { return true; }

ServerScriptRead Read(std::string_view bytes) { return ReadServerScript(bytes, StockMapList(), AnyBot); }

std::string Written(const ServerSetup& setup) { return Utf8ToAnsi(ServerScriptText(setup, StockMapList())); }

// The addbot lines apart from the rest, sorted: the line-up joins before the
// bots it cannot hold.
std::pair<std::vector<std::string>, std::vector<std::string>> BotsApart(const std::vector<std::string>& commands) {
    std::vector<std::string> bots;
    std::vector<std::string> rest;
    for (const std::string& command : commands) (command.rfind("addbot|", 0) == 0 ? bots : rest).push_back(command);
    std::sort(bots.begin(), bots.end());
    return {bots, rest};
}

// What `written` makes the game do is what `host` makes it do.
void ExpectSameGame(const std::string& host, const std::string& written) {
    const GameRun before = RunInGame(host);
    const GameRun after = RunInGame(written);
    const auto isRotation = [](const GameRun& run, const std::string& name) {
        return name == "nextmap" ||
               std::find(run.rotationVariables.begin(), run.rotationVariables.end(), name) != run.rotationVariables.end();
    };
    for (const auto& [name, set] : before.setBy) {
        if (isRotation(before, name)) continue;
        ASSERT_EQ(after.variables.count(name), 1u) << name << " is not set";
        EXPECT_EQ(after.variables.at(name), before.variables.at(name)) << name;
    }
    EXPECT_EQ(after.levels, before.levels);
    EXPECT_EQ(after.before, before.before);
    EXPECT_EQ(BotsApart(after.after), BotsApart(before.after));
    EXPECT_FALSE(before.levels.empty());
}

struct Case {
    const char* name;
    std::string script;
    std::string kept;   // Other Commands
    std::string later;  // once the first level is up
    std::size_t bots;   // in the line-up
};

TEST(HostScripts, EveryValueAndCommandTheGameWouldRunIsKept) {
    const std::string siege = "set d1 \"map hm_cam; set nextmap vstr d2\"\nset d2 \"map hm_borg1; set nextmap vstr d1\"\n";
    const Case cases[] = {
        {"a capture limit outside Capture The Flag", "seta g_gametype 3\nseta capturelimit 8\nmap hm_cam\n",
         "seta capturelimit 8", "", 0},
        {"a warmup time beside warmup off", "seta g_doWarmup 0\nseta g_warmup 5\nmap hm_cam\n", "seta g_warmup 5", "", 0},
        {"a master server on a server that is not listed", "seta sv_master1 \"master.example.org\"\nmap hm_cam\n",
         "seta sv_master1 \"master.example.org\"", "", 0},
        {"a hunk longer than its field", "seta com_hunkmegs 1024\nmap hm_cam\n", "seta com_hunkmegs 1024", "", 0},
        {"a max rate longer than its field", "seta sv_maxrate 100000\nseta sv_maxclients 1000\nmap hm_cam\n",
         "seta sv_maxrate 100000\r\nseta sv_maxclients 1000", "", 0},
        {"a second playlist using m1",
         siege + "set m1 \"map ctf_kln1; set nextmap vstr m2\"\nset m2 \"map ctf_voy1; set nextmap vstr m1\"\nvstr d1\n",
         "set m1 \"map ctf_kln1; set nextmap vstr m2\"\r\nset m2 \"map ctf_voy1; set nextmap vstr m1\"", "", 0},
        {"commands after the first level",
         "seta sv_hostname \"Night\"\nexec before.cfg\nmap hm_cam\nsay \"Welcome aboard\"; kick allbots\n"
         "addbot munro 3\nexec after.cfg\n",
         "exec before.cfg", "say \"Welcome aboard\"; kick allbots\r\nexec after.cfg", 1},
        {"bots the line-up cannot hold",
         "set g_gametype 4\n" + siege + "vstr d1\naddbot munro 5\naddbot telsia 3 red Borg\n"
         "addbot chell 2 blue \"\" 1500\naddbot foster 4 green\naddbot biessman 2.5\n",
         "", "addbot telsia 3 red Borg\r\naddbot chell 2 blue \"\" 1500\r\naddbot foster 4 green\r\naddbot biessman 2.5",
         1},
        {"nextmap set again after the first level",
         siege + "vstr d1\nset nextmap \"map hm_kln1\"\nset nextmap \"vstr d2\"\nsay go\n", "", "say go", 0},
    };
    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFuzzSeed("server_script", "host-" + std::to_string(++seed) + ".cfg", c.script);
        const ServerScriptRead read = Read(c.script);
        EXPECT_EQ(read.leftOut, std::vector<std::string>{});
        EXPECT_EQ(read.setup.settings.Other_Commands, c.kept);
        EXPECT_EQ(read.setup.settings.Later_Commands, c.later);
        EXPECT_EQ(read.setup.bots.size(), c.bots);
        const std::string written = Written(read.setup);
        ExpectSameGame(c.script, written);
        // Open, Save, Open, Save: the same bytes.
        const ServerScriptRead again = Read(written);
        EXPECT_EQ(again.leftOut, std::vector<std::string>{});
        EXPECT_EQ(again.setup, read.setup);
        EXPECT_EQ(Written(again.setup), written);
    }
}

// The field keeps what it can show, and a value kept as the host's own
// command counts for no switch.
TEST(HostScripts, AFieldShowsAKeptValueItCanHold) {
    const ServerSettings defaults;
    const ServerSettings capture = Read("seta capturelimit 8\nmap hm_cam\n").setup.settings;
    EXPECT_EQ(capture.capture, "8");
    EXPECT_EQ(capture.gameType, GameType::GameDM);
    const ServerSettings warmup = Read("seta g_doWarmup 0\nseta g_warmup 5\nmap hm_cam\n").setup.settings;
    EXPECT_FALSE(warmup.warmup_yes);
    EXPECT_EQ(warmup.WarmupTime, "5");
    const ServerSettings master = Read("seta sv_master1 \"master.example.org\"\nmap hm_cam\n").setup.settings;
    EXPECT_FALSE(master.internetServer);
    EXPECT_EQ(master.MasterServer, "master.example.org");
    const ServerSettings hunk = Read("seta com_hunkmegs 1024\nseta sv_maxRate 100000\nmap hm_cam\n").setup.settings;
    EXPECT_FALSE(hunk.memory_yes);
    EXPECT_EQ(hunk.Memory, defaults.Memory);
    EXPECT_FALSE(hunk.write_max_yes);
    EXPECT_EQ(hunk.MaxRate, defaults.MaxRate);
    // A dedicated internet server, as the comment lines say, takes the master server into its field.
    const ServerSettings listed = Read("//Server Type: Dedicated\n//Server Listing: Internet\n"
                                       "seta sv_master1 \"master.example.org\"\nmap hm_cam\n").setup.settings;
    EXPECT_TRUE(listed.internetServer);
    EXPECT_EQ(listed.MasterServer, "master.example.org");
    EXPECT_EQ(listed.Other_Commands, "");
}

// The rotation's own variables make way for a playlist of the host's that
// the script keeps; without one they are m1, m2… as always.
TEST(HostScripts, TheRotationLeavesTheHostsVariablesAlone) {
    ServerSetup setup;
    setup.rotation = {"Siege", "Assimilation"};
    EXPECT_NE(Written(setup).find("Set m1 \"map hm_cam; set nextmap vstr m2\"\r\nSet m2 \"map hm_borg1; set nextmap "
                                  "vstr m1\"\r\nvstr m1\r\n"),
              std::string::npos);
    setup.settings.Other_Commands = "set m5 \"map hm_cam\"";  // beyond the rotation's two
    EXPECT_NE(Written(setup).find("vstr m1\r\n"), std::string::npos);
    setup.settings.Later_Commands = "M2 \"map ctf_kln1\"";
    const std::string written = Written(setup);
    EXPECT_NE(written.find("Set vm1 \"map hm_cam; set nextmap vstr vm2\"\r\nSet vm2 \"map hm_borg1; set nextmap "
                           "vstr vm1\"\r\nvstr vm1\r\nM2 \"map ctf_kln1\"\r\n"),
              std::string::npos)
        << written;
    setup.settings.Other_Commands = "set vm1 x";
    EXPECT_NE(Written(setup).find("vstr vvm1\r\n"), std::string::npos);
    EXPECT_EQ(Read(Written(setup)).setup, setup);
}

}  // namespace
