// Reading server scripts back: Vexlar's scripts back to the setup they were
// written from, hand-written scripts as far as
// Vexlar understands them, and what is left out.
#include "script/server_script_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/ansi_text.h"
#include "script/server_script_file.h"
#include "support/default_script.h"
#include "support/fuzz_seeds.h"

namespace {

bool AnyBot(std::string_view) { return true; }
bool NoBot(std::string_view) { return false; }

ServerScriptRead Read(std::string_view bytes, bool (*bots)(std::string_view) = AnyBot) {
    return ReadServerScript(bytes, StockMapList(), bots);
}

TEST(ServerScriptReader, TheDefaultScriptGivesTheDefaultSetup) {
    const ServerScriptRead read = Read(DefaultScript());
    EXPECT_TRUE(read.leftOut.empty()) << read.leftOut.front();
    ServerSetup expected;
    expected.rotation = {"Assimilation"};
    EXPECT_EQ(read.setup, expected);
}

// Random setups of every kind of value a field takes, saved and read back:
// the script written from what was read is the saved script, byte for byte.
TEST(ServerScriptReader, SavedSetupsReadBackToTheSameScript) {
    std::mt19937 random(17);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto digits = [&] {
        std::string text;
        for (int i = pick(6); i > 0; --i) text += static_cast<char>('0' + pick(10));
        return text;  // empty now and then, as an emptied field is
    };
    const std::string pieces[] = {"a", " ", "\"", ";", "//", "/*", "x y", "\xC3\xA9", "vstr m1", "\t", "*/", "\\"};
    auto text = [&] {
        std::string value;
        for (int i = pick(6); i > 0; --i) value += pieces[pick(std::size(pieces))];
        return value;
    };
    for (int round = 0; round < 300; ++round) {
        ServerSetup setup;
        ServerSettings& s = setup.settings;
        for (std::string* field : {&s.Server_Name, &s.Server_Quote_Text, &s.Console_Password, &s.Private_Password,
                                   &s.Server_Password, &s.GameLogText, &s.Memory})
            *field = text();
        for (std::string* field : {&s.MaxPlayers, &s.MinPlayers, &s.GameMax, &s.GameTime, &s.capture, &s.Quad_Text,
                                   &s.Knockback_Text, &s.Player_Respawn_Time, &s.Ghost_Time, &s.WarmupTime,
                                   &s.kick_text, &s.inter_time, &s.game_gravity, &s.weapon_respawn_time, &s.Max_Ping,
                                   &s.Min_Ping, &s.MaxRate, &s.gamespeed, &s.Private_Slots})
            *field = digits();
        for (bool* flag : {&s.Player_Respawn_Yes, &s.warmup_yes, &s.kick_yes, &s.friendly_yes, &s.team_auto_join_yes,
                           &s.team_balance_yes, &s.Vote_Yes, &s.gamelogcheck, &s.holo_yes, &s.adapt_respawn_yes,
                           &s.download_yes, &s.write_max_yes, &s.memory_yes, &s.Cheats_yes, &s.Pure_yes, &s.flood_yes,
                           &s.needpass_yes})
            *flag = pick(2) == 1;
        s.gameType = static_cast<GameType>(pick(4));
        s.ServerPort = pick(2) ? "27960" : std::to_string(1 + pick(65535));
        s.serverKind = pick(2) ? ServerKind::Dedicated : ServerKind::NonDedicated;
        s.watchServer = pick(2) == 1;
        const auto& maps = StockMapList().entries;
        for (int i = 1 + pick(29); i > 0; --i) setup.rotation.push_back(maps[pick(static_cast<int>(maps.size()))].ListLabel);
        // The line-up, its shown names as ENGAGE! lets them through (no quote, ";", "\\" or control character).
        const char* names[] = {"Munro", "Telsia", "Chell"};
        const std::string shown[] = {"", "Bubba", "x y", "\xC3\xA9", "//", "vstr m1"};
        for (int i = pick(4); i > 0; --i)
            setup.bots.push_back({names[pick(3)], 1 + pick(4), static_cast<BotTeam>(pick(3)), shown[pick(6)], digits()});

        // What the file holds: the script in the ANSI code page.
        const std::string saved = Utf8ToAnsi(ServerScriptText(setup, StockMapList()));
        const ServerScriptRead read = Read(saved);
        ASSERT_TRUE(read.leftOut.empty()) << "round " << round << ": " << read.leftOut.front() << "\n" << saved;
        ASSERT_EQ(Utf8ToAnsi(ServerScriptText(read.setup, StockMapList())), saved) << "round " << round;
        EXPECT_EQ(read.setup.rotation, setup.rotation);
        EXPECT_EQ(read.setup.settings.ServerPort, s.ServerPort);
        EXPECT_EQ(read.setup.settings.serverKind, s.serverKind);
        EXPECT_EQ(read.setup.settings.watchServer, s.watchServer);
        if (round < 20) SaveFuzzSeed("server_script", "saved-" + std::to_string(round) + ".cfg", saved);
    }
}

TEST(ServerScriptReader, AHandWrittenScriptOpensAsFarAsVexlarUnderstandsIt) {
    const std::string script =
        "// my server\n"
        "seta sv_hostname \"Night Shift\" ; SETA g_motd  \"Welcome aboard\"\n"
        "\tseta fraglimit 30 // per map\n"
        "seta sv_fps 20\n"
        "/* warm */ seta g_doWarmup 0\n"
        "seta G_GAMETYPE 4\n"
        "seta capturelimit 8\r\n"
        "seta sv_maxRate \"5000\"\n"
        "seta g_log \"server.log\"\n"
        "exec extra.cfg\n"
        "set d1 \"map HM_CAM ; set nextmap vstr d2\"\n"
        "set d2 \"map ctf_kln1;set nextmap vstr d1\"\n"
        "vstr d1\n"
        "addbot munro 3 red \"\" 5000 \"Ensign\"\n"
        "addbot foster";
    const ServerScriptRead read = Read(script);
    const ServerSettings& s = read.setup.settings;
    EXPECT_EQ(s.Server_Name, "Night Shift");
    EXPECT_EQ(s.Server_Quote_Text, "Welcome aboard");
    EXPECT_EQ(s.GameMax, "30");
    EXPECT_FALSE(s.warmup_yes);
    EXPECT_EQ(s.gameType, GameType::GameCTF);
    EXPECT_EQ(s.capture, "8");
    EXPECT_TRUE(s.write_max_yes);
    EXPECT_EQ(s.MaxRate, "5000");
    EXPECT_TRUE(s.gamelogcheck);
    EXPECT_EQ(s.GameLogText, "server.log");
    EXPECT_EQ(s.WarmupTime, "10");  // its switch is off: the default
    EXPECT_EQ(read.setup.rotation, (std::vector<std::string>{"Siege", "CTF_Honor"}));
    EXPECT_EQ(read.setup.bots, (std::vector<BotLineupEntry>{{"munro", 3, BotTeam::Red, "Ensign", "5"},
                                                             {"foster", 4, BotTeam::Auto, "", "0"}}));
    EXPECT_EQ(read.leftOut, (std::vector<std::string>{"line 4: seta sv_fps 20", "line 10: exec extra.cfg"}));
}

TEST(ServerScriptReader, WhatDoesNotFitIsLeftOutAndListed) {
    struct Case {
        std::string script;
        std::vector<std::string> leftOut;
    };
    const std::string rotation = "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n";
    const std::vector<Case> cases = {
        {"seta sv_maxclients \"8a\"\r\n" + rotation, {"line 1: seta sv_maxclients \"8a\" (not a number)"}},
        {"seta sv_pure \"2\"\r\n" + rotation, {"line 1: seta sv_pure \"2\" (neither 0 nor 1)"}},
        {"set g_gametype 7\r\n" + rotation, {"line 1: set g_gametype 7 (not a game type from 1 to 4)"}},
        {"Set m1 \"map hm_borg1; set nextmap vstr m2\"\r\nSet m2 \"map zz_none; set nextmap vstr m1\"\r\nvstr m1\r\n",
         {"line 2: map zz_none is not in the game folder"}},
        {"vstr m1\r\n", {"line 1: vstr m1 (no variable m1 holds a map)"}},
        {"Set m1 \"map hm_borg1; kick all\"\r\nvstr m1\r\n", {"line 1: Set m1 \"map hm_borg1; kick all\"",
                                                               "line 2: vstr m1"}},
        {"Set m5 \"map hm_cam; set nextmap vstr m5\"\r\n" + rotation,
         {"line 1: Set m5 \"map hm_cam; set nextmap vstr m5\""}},
        {rotation + "addbot munro 9\r\n", {"line 3: addbot munro 9 (a value Vexlar cannot take)"}},
        {rotation + "addbot munro 2 red \"\" 1500\r\n", {"line 3: addbot munro 2 red \"\" 1500 (a value Vexlar cannot take)"}},
        {rotation + "addbot munro 2 red \"\" 0 \"a;b\"\r\n",
         {"line 3: addbot munro 2 red \"\" 0 \"a;b\" (a value Vexlar cannot take)"}},
        {rotation + "addbot munro 2 red \"\" 9999999000\r\n",
         {"line 3: addbot munro 2 red \"\" 9999999000 (a value Vexlar cannot take)"}},
        {rotation + std::string("\0set a 1", 8), {"line 3: everything after a NUL byte (the game reads no further)"}},
        {rotation + "//Server Port: 27x\r\n", {"line 3: //Server Port: 27x (not a number)"}},
        {rotation + "//Server Type: Listen\r\n", {"line 3: //Server Type: Listen (neither Dedicated nor Non-Dedicated)"}},
        {rotation + "//Watch Server: yes\r\n", {"line 3: //Watch Server: yes (neither No nor Yes)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.script).leftOut, c.leftOut) << c.script;

    EXPECT_EQ(Read(rotation + "addbot munro\r\n", NoBot).leftOut,
              (std::vector<std::string>{"line 3: bot munro is not in the game folder"}));
}

TEST(ServerScriptReader, ARotationLongerThanTheListTakesKeepsTheFirst29) {
    std::string script;
    for (int k = 1; k <= 31; ++k)
        script += "Set m" + std::to_string(k) + " \"map hm_cam; set nextmap vstr m" + std::to_string(k % 31 + 1) + "\"\r\n";
    script += "vstr m1\r\n";
    const ServerScriptRead read = Read(script);
    EXPECT_EQ(read.setup.rotation.size(), 29u);
    EXPECT_EQ(read.leftOut, (std::vector<std::string>{"line 32: 2 more map(s) after the first 29 of the rotation"}));
}

TEST(ServerScriptReader, SwitchedOffLinesLeaveTheirFieldsAtTheirDefaults) {
    std::string script = DefaultScript();
    for (auto [from, to] : {std::pair<std::string, std::string>{"seta g_forcerespawn \"1\"\r\nseta g_ghostRespawn \"5\"",
                                                                 "seta g_forcerespawn \"0\""},
                            {"seta g_inactivity 0", "seta g_inactivity 90"}})
        script.replace(script.find(from), from.size(), to);
    const ServerSettings s = Read(script).setup.settings;
    EXPECT_FALSE(s.Player_Respawn_Yes);
    EXPECT_EQ(s.Player_Respawn_Time, "1");
    EXPECT_EQ(s.Ghost_Time, "5");
    EXPECT_TRUE(s.kick_yes);
    EXPECT_EQ(s.kick_text, "90");
    EXPECT_FALSE(s.gamelogcheck);
    EXPECT_EQ(s.GameLogText, "C:\\HOLOMATCH_LOG.TXT");
    EXPECT_FALSE(s.memory_yes);
    EXPECT_EQ(s.Memory, "24");
}

TEST(ServerScriptReader, TheMessageListsTheFirstFewAndCountsTheRest) {
    std::vector<std::string> leftOut;
    for (int i = 1; i <= 11; ++i) leftOut.push_back("line " + std::to_string(i) + ": x");
    EXPECT_EQ(LeftOutMessage("C:\\servers\\a.cfg", leftOut),
              "Vexlar left out what it could not use from\nC:\\servers\\a.cfg:\n\n"
              "line 1: x\nline 2: x\nline 3: x\nline 4: x\nline 5: x\nline 6: x\nline 7: x\nline 8: x\n\n"
              "and 3 more.");
}

}  // namespace
