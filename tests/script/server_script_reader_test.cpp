// Reading server scripts back: Vexlar's scripts back to the setup they were
// written from, hand-written scripts as far as
// Vexlar understands them, and what is left out.
#include "script/server_script_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/ansi_text.h"
#include "script/console_commands.h"
#include "script/server_script_parts.h"
#include "script/settings_lines.h"
#include "script/server_script_file.h"
#include "setup/game_modifications.h"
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
    // Anything but a double quote, which no quoted value can carry.
    const std::string pieces[] = {"a", " ", ";", "//", "/*", "x y", "\xC3\xA9", "vstr m1", "\t", "*/", "\\"};
    // The host's own commands, as they stand in hand-written scripts.
    const std::string others[] = {"seta sv_fps 20", "exec bots.cfg", "say \"hi; there\"", "// a note",
                                  "set d5 \"map hm_cam; set nextmap vstr d6\"", "bot_nochat 1", "  kick all",
                                  "sets .Admin \"Q\"", "seta g_spawnprotect 2000 // ms", "\xC3\xA9" "cho x"};
    auto text = [&] {
        std::string value;
        for (int i = pick(6); i > 0; --i) value += pieces[pick(std::size(pieces))];
        return value;
    };
    for (int round = 0; round < 300; ++round) {
        ServerSetup setup;
        ServerSettings& s = setup.settings;
        for (std::string* field : {&s.Server_Name, &s.Server_Quote_Text, &s.Console_Password, &s.Private_Password,
                                   &s.Server_Password, &s.GameLogText})
            *field = text();
        const std::string memory[] = {"", "24", "1;", "\xC3\xA9", "//", " x "};  // its field takes 3 characters
        s.Memory = memory[pick(6)];
        // Digits as the window lets them in: no more than the field takes.
        for (const SettingField& field : ServerSettingFields()) {
            if (field.kind != SettingKind::Digits || !field.member || field.goes == Goes::CommandLine) continue;
            std::string& value = s.*field.member;
            value = digits();
            if (field.longest > 0 && value.size() > field.longest) value.resize(field.longest);
        }
        for (bool* flag : {&s.Player_Respawn_Yes, &s.warmup_yes, &s.kick_yes, &s.friendly_yes, &s.team_auto_join_yes,
                           &s.team_balance_yes, &s.Vote_Yes, &s.gamelogcheck, &s.holo_yes, &s.adapt_respawn_yes,
                           &s.download_yes, &s.write_max_yes, &s.memory_yes, &s.Cheats_yes, &s.Pure_yes, &s.flood_yes,
                           &s.needpass_yes})
            *flag = pick(2) == 1;
        s.gameType = static_cast<GameType>(pick(4));
        // Modifications as the window lets them be checked, one after another.
        for (int i = pick(4); i > 0; --i) {
            const Modification modification = kModifications[static_cast<std::size_t>(pick(5))];
            ModificationSet on{s.pModAssimilation, s.pModSpecialties, s.pModDisintegration, s.pModElimination,
                               s.pModActionHero};
            if (!CanChoose(s.gameType, on, modification)) continue;
            bool* const flags[] = {&s.pModAssimilation, &s.pModSpecialties, &s.pModDisintegration, &s.pModElimination,
                                   &s.pModActionHero};
            *flags[static_cast<std::size_t>(modification)] = true;
        }
        const std::string races[] = {"", "Borg", "Starfleet", "Species 8472"};
        s.RedTeamRace = races[pick(4)];
        s.BlueTeamRace = races[pick(4)];
        for (int i = pick(5); i > 0; --i) s.Other_Commands += (s.Other_Commands.empty() ? "" : "\r\n") + others[pick(10)];
        // And those for once the first level is up, a playlist of the host's using m1 among them.
        const std::string later[] = {"say \"welcome; aboard\"", "addbot munro 9", "kick allbots", "// after",
                                     "set m1 \"map hm_cam; set nextmap vstr m2\"", "exec late.cfg"};
        for (int i = pick(4); i > 0; --i) s.Later_Commands += (s.Later_Commands.empty() ? "" : "\r\n") + later[pick(6)];
        s.ServerPort = pick(2) ? "27960" : std::to_string(1 + pick(65535));
        s.serverKind = pick(2) ? ServerKind::Dedicated : ServerKind::NonDedicated;
        s.watchServer = pick(2) == 1;
        s.internetServer = pick(2) == 1;
        s.MasterServer = pick(2) ? "" : "master.example.org:27953";
        const auto& maps = StockMapList().entries;
        for (int i = 1 + pick(29); i > 0; --i) setup.rotation.push_back(maps[pick(static_cast<int>(maps.size()))].ListLabel);
        // The line-up, its shown names as ENGAGE! lets them through (no quote, ";", "\\" or control character).
        const char* names[] = {"Munro", "Telsia", "Chell"};
        const std::string shown[] = {"", "Bubba", "x y", "\xC3\xA9", "//", "vstr m1"};
        for (int i = pick(4); i > 0; --i)
            setup.bots.push_back({names[pick(3)], 1 + pick(5), static_cast<BotTeam>(pick(3)), shown[pick(6)], digits(),
                                  static_cast<BotClass>(pick(7))});

        // What the file holds: the script in the ANSI code page.
        const std::string saved = Utf8ToAnsi(ServerScriptText(setup, StockMapList()));
        const ServerScriptRead read = Read(saved);
        ASSERT_TRUE(read.leftOut.empty()) << "round " << round << ": " << read.leftOut.front() << "\n" << saved;
        ASSERT_EQ(Utf8ToAnsi(ServerScriptText(read.setup, StockMapList())), saved) << "round " << round;
        EXPECT_EQ(read.setup.rotation, setup.rotation);
        EXPECT_EQ(read.setup.settings.ServerPort, s.ServerPort);
        EXPECT_EQ(read.setup.settings.serverKind, s.serverKind);
        EXPECT_EQ(read.setup.settings.Other_Commands, s.Other_Commands);
        EXPECT_EQ(read.setup.settings.Later_Commands, s.Later_Commands);
        ASSERT_EQ(read.setup.bots.size(), setup.bots.size());
        for (std::size_t i = 0; i < setup.bots.size(); ++i) EXPECT_EQ(read.setup.bots[i].skill, setup.bots[i].skill);
        EXPECT_EQ(read.setup.settings.watchServer, s.watchServer);
        EXPECT_EQ(read.setup.settings.internetServer, s.internetServer);
        EXPECT_EQ(read.setup.settings.MasterServer, ListedOnMasterServers(s) ? s.MasterServer : "");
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
        "sv_master1 master.example.org:27953\n"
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
    // A master server, where the script does not say it is a dedicated
    // internet server: the host's own line, which its field shows.
    EXPECT_EQ(s.MasterServer, "master.example.org:27953");
    EXPECT_FALSE(s.internetServer);
    EXPECT_EQ(read.setup.rotation, (std::vector<std::string>{"Siege", "CTF_Honor"}));
    EXPECT_EQ(read.setup.bots, (std::vector<BotLineupEntry>{{"munro", 3, BotTeam::Red, "Ensign", "5"},
                                                             {"foster", 4, BotTeam::Auto, "", "0"}}));
    // Nothing is lost: what has no field is kept, comments and all, in the order of the script.
    EXPECT_EQ(read.leftOut, std::vector<std::string>{});
    EXPECT_EQ(s.Other_Commands,
              "// my server\r\nseta sv_fps 20\r\nsv_master1 master.example.org:27953\r\nexec extra.cfg");
}

// Only what Vexlar cannot carry is left out: maps and bots the game folder
// does not have, commands inside a level, what the game would not run.
TEST(ServerScriptReader, WhatVexlarCannotCarryIsLeftOutAndListed) {
    struct Case {
        std::string script;
        std::vector<std::string> leftOut;
    };
    const std::string rotation = "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n";
    const std::vector<Case> cases = {
        {"Set m1 \"map hm_borg1; set nextmap vstr m2\"\r\nSet m2 \"map zz_none; set nextmap vstr m1\"\r\nvstr m1\r\n",
         {"line 2: map zz_none is not in the game folder"}},
        {"Set m1 \"map hm_borg1; kick all\"\r\nvstr m1\r\n",
         {"line 1: kick all (inside a level: the rotation has no place for it)"}},
        {"set d1 \"map hm_borg1; set nextmap vstr d2\"\nset d2 \"g_gametype 3; map hm_cam; set nextmap vstr d1\"\nvstr d1\n",
         {"line 2: g_gametype 3 (inside a level: the rotation has no place for it)"}},
        {"set a \"map hm_borg1; set nextmap vstr b\"\nset b \"map hm_cam; set nextmap vstr c\"\n"
         "set c \"map hm_kln1; set nextmap vstr b\"\nvstr a\n",
         {"line 3: the rotation goes back to hm_cam, not to its start"}},
        {rotation + std::string("\0set a 1", 8), {"line 3: everything after a NUL byte (the game reads no further)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.script).leftOut, c.leftOut) << c.script;

    EXPECT_EQ(Read(rotation + "addbot munro\r\n", NoBot).leftOut,
              (std::vector<std::string>{"line 3: bot munro is not in the game folder"}));
    EXPECT_EQ(Read(rotation + "addbot munro 9\r\n", NoBot).leftOut,
              (std::vector<std::string>{"line 3: bot munro is not in the game folder"}));
}

// An addbot line the line-up cannot hold stays as the host wrote it, to run
// once the first level is up, wherever it stood.
TEST(ServerScriptReader, ABotTheLineUpCannotHoldIsKeptForOnceTheFirstLevelIsUp) {
    const std::string rotation = "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n";
    const std::string kept[] = {
        "addbot munro 9", "addbot munro 2 red \"\" 1500", "addbot munro 2 red \"\" 0 \"a;b\"",
        "addbot munro 2 red \"\" 9999999000", "addbot munro 2.5", "addbot munro 2 green", "addbot munro 2 red Borg",
        "addbot munro 2 red \"\" 0 \"\" extra", "addbot",
    };
    for (const std::string& line : kept) {
        for (const std::string& script : {rotation + line + "\r\n", line + "\r\n" + rotation}) {
            const ServerScriptRead read = Read(script);
            EXPECT_EQ(read.leftOut, std::vector<std::string>{}) << script;
            EXPECT_EQ(read.setup.settings.Later_Commands, line) << script;
            EXPECT_EQ(read.setup.settings.Other_Commands, "") << script;
            EXPECT_TRUE(read.setup.bots.empty()) << script;
        }
    }
    // The game's five skills.
    const ServerScriptRead five = Read(rotation + "addbot munro 5\r\naddbot chell 1\r\n");
    EXPECT_EQ(five.setup.bots, (std::vector<BotLineupEntry>{{"munro", 5, BotTeam::Auto, "", "0"},
                                                             {"chell", 1, BotTeam::Auto, "", "0"}}));
    EXPECT_EQ(five.setup.settings.Later_Commands, "");
}

// A setting the script changes once its first level is up changes the running
// server: it stays the host's line after the first level, and its field keeps
// what the first level is played with.
TEST(ServerScriptReader, ASettingAfterTheFirstLevelStartsStaysAfterIt) {
    const ServerScriptRead read = Read("seta g_gametype 3\r\nseta fraglimit 20\r\n"
                                       "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n"
                                       "seta g_gametype 4\r\nseta fraglimit 30\r\n");
    EXPECT_EQ(read.leftOut, std::vector<std::string>{});
    EXPECT_EQ(read.setup.settings.gameType, GameType::GameTeamDM);
    EXPECT_EQ(read.setup.settings.GameMax, "20");
    EXPECT_EQ(read.setup.settings.Later_Commands, "seta g_gametype 4\r\nseta fraglimit 30");
}

// Once the first level is up, a command that would run or change the rotation
// would act on the one Vexlar writes: it is listed as left out, not kept. A
// variable of the host's that changes no level stays the host's command.
TEST(ServerScriptReader, ACommandAfterTheFirstLevelThatWouldChangeTheRotationIsSaid) {
    const std::string acting[] = {
        "map hm_borg1\r\nvstr nextmap\r\n",
        "map hm_borg1\r\nset nextmap \"map hm_kln1\"\r\nvstr m1\r\n",
        "set d1 \"set nextmap\"\r\nmap ctf_voy1\r\nvstr d1\r\n",
    };
    for (const std::string& script : acting) {
        const ServerScriptRead read = Read(script);
        ASSERT_FALSE(read.leftOut.empty()) << script;
        EXPECT_NE(read.leftOut.back().find("once the first level is up"), std::string::npos) << script;
        EXPECT_EQ(read.setup.settings.Later_Commands, "") << script;
    }
    const ServerScriptRead harmless = Read("set greet \"say hi\"\r\nmap hm_borg1\r\nvstr greet\r\n");
    EXPECT_EQ(harmless.leftOut, std::vector<std::string>{});
    EXPECT_EQ(harmless.setup.settings.Later_Commands, "vstr greet");
}

// What has no field, or a value its field does not hold, stays the host's
// own command, as it stands; the field keeps its default.
TEST(ServerScriptReader, WhatHasNoFieldIsKeptAsOtherCommands) {
    struct Case {
        std::string lines;  // before a rotation of one level
        std::string kept;
    };
    const std::string rotation = "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n";
    const Case cases[] = {
        {"seta sv_maxclients \"8a\"\r\n", "seta sv_maxclients \"8a\""},
        {"seta sv_pure \"2\"\r\n", "seta sv_pure \"2\""},
        {"set g_gametype 7\r\n", "set g_gametype 7"},
        {"vstr nothing\r\n", "vstr nothing"},
        {"Set m5 \"map hm_cam; set nextmap vstr m5\"\r\n", "Set m5 \"map hm_cam; set nextmap vstr m5\""},
        {"//Server Port: 27x\r\n", "//Server Port: 27x"},
        {"//Server Type: Listen\r\n", "//Server Type: Listen"},
        {"//Watch Server: yes\r\n", "//Watch Server: yes"},
        // No master server at all, which the field cannot say: it is empty for the game's own.
        {"seta sv_master1 \"\"\r\n", "seta sv_master1 \"\""},
        {"seta sv_fps 20; seta sv_hostname \"A\" ;exec x.cfg\r\n", "seta sv_fps 20\r\nexec x.cfg"},
        {"  exec a.cfg ; exec b.cfg\r\n", "  exec a.cfg ; exec b.cfg"},
        {"//Generated by Vexlar - This file is safe to delete\r\n", ""},
    };
    for (const Case& c : cases) {
        const ServerScriptRead read = Read(c.lines + rotation);
        EXPECT_EQ(read.leftOut, std::vector<std::string>{}) << c.lines;
        EXPECT_EQ(read.setup.settings.Other_Commands, c.kept) << c.lines;
        EXPECT_EQ(read.setup.rotation, std::vector<std::string>{"Assimilation"}) << c.lines;
    }
    const ServerSettings defaults;
    EXPECT_EQ(Read("seta sv_maxclients \"8a\"\r\n" + rotation).setup.settings.MaxPlayers, defaults.MaxPlayers);
    EXPECT_EQ(Read("set g_gametype 7\r\n" + rotation).setup.settings.gameType, defaults.gameType);
}

// The game's modifications in a host's script: set by any of set, seta, sets
// or a bare line, into their boxes when the game's menu would allow them;
// what it would not allow, or a value a box cannot hold, stays as it stands.
TEST(ServerScriptReader, ModificationsOpenAsTheGameWouldRunThemNothingLost) {
    const std::string rotation = "Set m1 \"map hm_borg1; set nextmap vstr m1\"\r\nvstr m1\r\n";
    struct Case {
        std::string lines;
        std::string on;  // the boxes checked: A S D E H
        std::string kept;
    };
    const Case cases[] = {
        {"seta g_pModElimination 1\r\ng_pModDisintegration \"1\"\r\n", "DE", ""},
        {"sets g_pModSpecialties 1\r\nset g_pModElimination 1\r\nseta g_classChangeDebounceTime 60\r\n", "SE", ""},
        // A forbidden pair: both lines stay the host's, the boxes stay off.
        {"set g_pModSpecialties 1\r\nset g_pModDisintegration 1\r\n", "",
         "set g_pModSpecialties 1\r\nset g_pModDisintegration 1"},
        // Assimilation only in Team Death Match.
        {"set g_pModAssimilation 1\r\n", "", "set g_pModAssimilation 1"},
        {"set g_gametype 3\r\nset g_pModAssimilation 1\r\nseta g_noJoinTimeout 90\r\n", "A", ""},
        // Bad values, and a 0 that may undo what the game keeps.
        {"set g_pModElimination yes\r\nset g_pModActionHero 0\r\n", "",
         "set g_pModElimination yes\r\nset g_pModActionHero 0"},
        // The value of a modification that is off has no field.
        {"seta g_classChangeDebounceTime 60\r\n", "", "seta g_classChangeDebounceTime 60"},
        // A default that is written only when it is not: kept, so that it still undoes the game's own.
        {"seta g_dmgmult 1\r\nset g_team_group_red \"\"\r\n", "", "seta g_dmgmult 1\r\nset g_team_group_red \"\""},
        {"seta g_dmgmult 1.5\r\n", "", "seta g_dmgmult 1.5"},
    };
    for (const Case& c : cases) {
        const ServerScriptRead read = Read(c.lines + rotation);
        const ServerSettings& s = read.setup.settings;
        std::string on;
        for (auto [flag, letter] : {std::pair{s.pModAssimilation, 'A'}, {s.pModSpecialties, 'S'},
                                    {s.pModDisintegration, 'D'}, {s.pModElimination, 'E'}, {s.pModActionHero, 'H'}})
            if (flag) on += letter;
        EXPECT_EQ(on, c.on) << c.lines;
        EXPECT_EQ(s.Other_Commands, c.kept) << c.lines;
        EXPECT_EQ(read.leftOut, std::vector<std::string>{}) << c.lines;
        // Saved and opened again: the same setup, and saving again the same bytes.
        const std::string saved = ServerScriptText(read.setup, StockMapList());
        const ServerScriptRead again = Read(saved);
        EXPECT_EQ(again.setup, read.setup) << c.lines;
        EXPECT_EQ(ServerScriptText(again.setup, StockMapList()), saved) << c.lines;
    }
    const ServerSettings s =
        Read("sets g_pModSpecialties 1\r\nseta g_classChangeDebounceTime 60\r\nset g_team_group_blue Borg\r\n"
             "seta g_dmgmult \"3\"\r\naddbot munro 3 blue Medic 0\r\n" + rotation)
            .setup.settings;
    EXPECT_EQ(s.ClassChangeTime, "60");
    EXPECT_EQ(s.BlueTeamRace, "Borg");
    EXPECT_EQ(s.DamageMultiplier, "3");
    EXPECT_EQ(Read("sets g_pModSpecialties 1\r\naddbot munro 3 blue Medic 0\r\n" + rotation).setup.bots.at(0).botClass,
              BotClass::Medic);
    // A class the game has not is a value the line-up cannot take: the host's
    // line stays as it stands, for once the first level is up.
    const ServerScriptRead captain = Read("addbot munro 3 blue captain 0\r\n" + rotation);
    EXPECT_TRUE(captain.setup.bots.empty());
    EXPECT_EQ(captain.setup.settings.Later_Commands, "addbot munro 3 blue captain 0");
    EXPECT_EQ(captain.leftOut, std::vector<std::string>{});
}

// Scripts as hosts write them, read as the game's console runs them.
TEST(ServerScriptReader, RealWorldFormsOpenAsTheGamePlaysThem) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> rotation;
        GameType gameType;
        std::string kept;
    };
    const Case cases[] = {
        {"the game's free-for-all", "set g_gametype 0\nmap hm_cam\n", {"Siege"}, GameType::GameDM, ""},
        {"Death Match as Vexlar writes it", "set g_gametype 2\nmap hm_cam\n", {"Siege"}, GameType::GameDM, ""},
        {"1 vs. 1", "set g_gametype 1\nmap hm_cam\n", {"Siege"}, GameType::Game1v1, ""},
        {"team, as a bare variable and value", "g_gametype 3\nmap hm_cam\n", {"Siege"}, GameType::GameTeamDM, ""},
        {"capture the flag with sets", "sets g_gametype 4\nmap ctf_kln1\n", {"CTF_Honor"}, GameType::GameCTF, ""},
        {"a plain map at the end plays again and again", "seta sv_fps 20\nmap hm_borg1", {"Assimilation"},
         GameType::GameDM, "seta sv_fps 20"},
        {"variables of any name and case", "SET Level1 \"map hm_borg1; SET NEXTMAP VSTR LEVEL2\"\r"
         "set level2 \"map hm_cam; set nextmap vstr level1\"\rVSTR level1\r", {"Assimilation", "Siege"}, GameType::GameDM,
         ""},
        {"a playlist: the chain that plays, the others kept",
         "set a1 \"map hm_borg1; set nextmap vstr a1\"\nset b1 \"map hm_cam; set nextmap vstr b2\"\n"
         "set b2 \"map hm_kln1; set nextmap vstr b1\"\nvstr b1\n",
         {"Siege", "Bravery"}, GameType::GameDM, "set a1 \"map hm_borg1; set nextmap vstr a1\""},
        {"nextmap set before the level that plays",
         "set nextmap \"vstr d2\"\nset d2 \"map hm_cam; set nextmap vstr d1\"\nset d1 \"map hm_borg1; set nextmap vstr d2\"\n"
         "map hm_borg1\n",
         {"Assimilation", "Siege"}, GameType::GameDM, ""},
        {"an unclosed quote on a comment line", "// it's \"open\n" "map hm_cam\n", {"Siege"}, GameType::GameDM,
         "// it's \"open"},
        {"CR LF, lone CR and no last line end", "seta fraglimit 5\r\nexec a.cfg\rmap hm_cam", {"Siege"},
         GameType::GameDM, "exec a.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerScriptRead read = Read(c.script);
        EXPECT_EQ(read.leftOut, std::vector<std::string>{});
        EXPECT_EQ(read.setup.rotation, c.rotation);
        EXPECT_EQ(read.setup.settings.gameType, c.gameType);
        EXPECT_EQ(read.setup.settings.Other_Commands, c.kept);
    }
    // Death Match is still written as 2.
    ServerSettings settings;
    settings.gameType = Read("set g_gametype 0\nmap hm_cam\n").setup.settings.gameType;
    std::string script;
    WriteServerSettingsLines(script, settings);
    EXPECT_NE(script.find("set g_gametype 2\r\n"), std::string::npos);
}

// What the game's console cannot hold is said, and the script still opens.
TEST(ServerScriptReader, WhatTheGameCouldNotRunIsSaid) {
    const std::string rotation = "map hm_cam\r\n";
    const std::string at = "seta sv_hostname \"" + std::string(kLongestConsoleLine - 19, 'x') + "\"";
    ASSERT_EQ(at.size(), kLongestConsoleLine);
    EXPECT_EQ(Read(at + "\r\n" + rotation).leftOut, std::vector<std::string>{});
    const ServerScriptRead over = Read(at + "x\r\n" + rotation);
    ASSERT_EQ(over.leftOut.size(), 1u);
    EXPECT_EQ(over.leftOut[0].rfind("line 1: the end of this line: it is 1,024 characters long", 0), 0u) << over.leftOut[0];
    EXPECT_EQ(over.setup.rotation, std::vector<std::string>{"Siege"});

    std::string large;
    while (large.size() + 11 <= kLargestRunnableScript - rotation.size()) large += "kick all\r\n";  // 10 bytes a line
    large += std::string(kLargestRunnableScript - rotation.size() - large.size() - 2, 'k') + "\r\n";
    ASSERT_EQ((large + rotation).size(), kLargestRunnableScript);
    EXPECT_EQ(Read(large + rotation).leftOut, std::vector<std::string>{});
    const ServerScriptRead tooLarge = Read(large + " " + rotation);
    ASSERT_EQ(tooLarge.leftOut.size(), 1u);
    EXPECT_EQ(tooLarge.leftOut[0], "line 1: the whole script: it is 16,128 bytes, and the game runs no script larger than "
                                   "16,127 bytes (it would start on its defaults)");
    EXPECT_EQ(tooLarge.setup.rotation, std::vector<std::string>{"Siege"});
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
