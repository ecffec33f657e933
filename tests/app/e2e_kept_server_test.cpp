// Kept servers with the real vexlar.exe: a setup saved and opened again in a
// new process starts the same server, and "--engage FILE" starts one with no
// window at all, or fails with a reason, an exit code and a line in vexlar.log.
#include <gtest/gtest.h>

#include <windows.h>

#include <random>
#include <regex>

#include "launch/engage_sequence.h"
#include "ui/main_window.h"
#include "ui/server_script_chooser.h"
#include "support/replaced.h"
#include "support/default_script.h"
#include "support/e2e_app.h"
#include "support/game_console_model.h"
#include "support/game_folder_maker.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

// A program folder whose path.ini names a game folder with the stand-in game.
class KeptServer : public StandInGameTest {
protected:
    void SetUp() override {
        StandInGameTest::SetUp();
        WriteAll(program_.path() / "path.ini", Ansi(FolderText(game_)) + "\r\n");
    }

    // Starts vexlar.exe with `arguments` and its standard error in a file;
    // watches that it never shows a window. Its exit code, or nullopt when it
    // did not end in time.
    std::optional<DWORD> RunWithoutWindow(const std::wstring& arguments, std::string& standardError,
                                          bool& showedWindow) {
        const fs::path error = games_.path() / "stderr.txt";
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start(arguments, error);
        showedWindow = false;
        while (!vexlar.HasExited(std::chrono::milliseconds(20)))
            showedWindow = showedWindow || !TopWindows(vexlar.id(), true).empty();
        standardError = ReadAll(error);
        return vexlar.ExitCode();
    }

    // The stand-in's report of the next start, removed for the one after.
    std::optional<StandInReport> TakeReport() {
        std::optional<StandInReport> report = WaitForStandInReport(report_);
        RemoveWhenFree(report_);
        return report;
    }
};

std::wstring Quoted(const fs::path& file) { return L"\"" + file.wstring() + L"\""; }

TEST_F(KeptServer, EngageStartsTheKeptServerWithoutAWindow) {
    const std::string written = Replaced(DefaultScript(), "\"Vexlar Server\"", "\"Night Shift\"");
    std::string kept = written;
    kept.insert(kept.find("\r\n") + 2, "//Server Type: Dedicated\r\n//Server Port: 27961\r\n");
    const fs::path file = games_.path() / "night shift.cfg";
    WriteAll(file, kept);

    std::string standardError;
    bool showedWindow = true;
    EXPECT_EQ(RunWithoutWindow(L"--engage " + Quoted(file), standardError, showedWindow), 0u);
    EXPECT_FALSE(showedWindow);
    EXPECT_EQ(standardError, "");
    EXPECT_FALSE(fs::exists(program_.path() / "vexlar.log"));
    const std::optional<StandInReport> report = TakeReport();
    ASSERT_TRUE(report) << "the game was not started";
    EXPECT_EQ(report->cmdline, "stvoyHM.exe +set dedicated 1 +set net_port 27961 +exec vexlar.cfg");
    EXPECT_TRUE(SameFolder(report->cwd, Utf8Of(game_.wstring()))) << report->cwd;
    EXPECT_EQ(report->script, written);

    // Listed on the internet: "dedicated 2", and its master server among the settings.
    const std::string listed = Replaced(written, "seta g_allowvote \"0\"\r\n",
                                        "seta g_allowvote \"0\"\r\nseta sv_master1 \"master.example.org\"\r\n");
    std::string keptListed = listed;
    keptListed.insert(keptListed.find("\r\n") + 2, "//Server Type: Dedicated\r\n//Server Listing: Internet\r\n");
    WriteAll(file, keptListed);
    EXPECT_EQ(RunWithoutWindow(L"--engage " + Quoted(file), standardError, showedWindow), 0u) << standardError;
    const std::optional<StandInReport> listedReport = TakeReport();
    ASSERT_TRUE(listedReport) << "the game was not started";
    EXPECT_EQ(listedReport->cmdline, "stvoyHM.exe +set dedicated 2 +exec vexlar.cfg");
    EXPECT_EQ(listedReport->script, listed);

    // A map and a bot of the game folder's own paks, beyond the stock maps.
    const ZipBytes pack = MakeZip({{"maps/alpha.bsp", "alpha", true},
                                   {"scripts/pack.arena", "{ map alpha longname \"Alpha Base\" }\n", true}});
    WriteAll(game_ / "BaseEF" / "zz_pack.pk3", pack.bytes);
    WriteAll(game_ / "BaseEF" / "zz_bots.pk3", MakeZip(DemoBotPackFiles()).bytes);
    const std::string withPakMap =
        Replaced(kept, "Set m1 \"map hm_borg1; set nextmap vstr m1\"", "Set m1 \"map alpha; set nextmap vstr m1\"") +
        "addbot \"Vesh\" 3 \"\" \"\" 5000 \"Night Watch\"\r\n";
    WriteAll(file, withPakMap);
    EXPECT_EQ(RunWithoutWindow(L"--engage " + Quoted(file), standardError, showedWindow), 0u) << standardError;
    const std::optional<StandInReport> again = TakeReport();
    ASSERT_TRUE(again) << "the game was not started";
    EXPECT_NE(again->script.find("Set m1 \"map alpha; set nextmap vstr m1\"\r\nvstr m1\r\n"
                                 "addbot \"Vesh\" 3 \"\" \"\" 5000 \"Night Watch\"\r\n"),
              std::string::npos)
        << again->script;
}

// A host's own script: what Vexlar has no field for reaches the game as it stands.
TEST_F(KeptServer, EngageStartsAHandWrittenScriptWithItsOtherCommands) {
    const fs::path file = games_.path() / "host.cfg";
    WriteAll(file, "// nights\nseta sv_hostname \"Night\"\nseta sv_fps 20\nset g_gametype 0\nexec bots.cfg\n"
                   "set d1 \"map hm_cam; set nextmap vstr d2\"\nset d2 \"map hm_kln1; set nextmap vstr d1\"\nvstr d1\n");
    std::string standardError;
    bool showedWindow = true;
    EXPECT_EQ(RunWithoutWindow(L"--engage " + Quoted(file), standardError, showedWindow), 0u) << standardError;
    const std::optional<StandInReport> report = TakeReport();
    ASSERT_TRUE(report) << "the game was not started";
    EXPECT_NE(report->script.find("seta sv_hostname \"Night\"\r\n"), std::string::npos) << report->script;
    EXPECT_NE(report->script.find("set g_gametype 2\r\n"), std::string::npos) << report->script;
    EXPECT_NE(report->script.find("seta g_allowvote \"0\"\r\n// nights\r\nseta sv_fps 20\r\nexec bots.cfg\r\n"
                                  "Set m1 \"map hm_cam; set nextmap vstr m2\"\r\n"
                                  "Set m2 \"map hm_kln1; set nextmap vstr m1\"\r\nvstr m1\r\n"),
              std::string::npos)
        << report->script;
}

// A host's script with what no field writes as the host set it: values its
// switches or its game type leave out, a value longer than its field, a
// playlist of its own using m1, bots the line-up cannot hold and commands for
// once the first level is up. The game folder needs the demo's bots.
const std::string kHostScript =
    "seta sv_hostname \"Night\"\nseta g_gametype 3\nseta capturelimit 8\nseta g_doWarmup 0\nseta g_warmup 5\n"
    "seta com_hunkmegs 1024\nseta sv_master1 \"master.example.org\"\n"
    "set m1 \"map ctf_kln1; set nextmap vstr m2\"\nset m2 \"map ctf_voy1; set nextmap vstr m1\"\n"
    "set d1 \"map hm_cam; set nextmap vstr d2\"\nset d2 \"map hm_kln1; set nextmap vstr d1\"\nvstr d1\n"
    "addbot vesh 5 red\naddbot rook 3 blue Borg\nsay \"Welcome aboard\"\n";
// How the script Vexlar writes for it ends.
const std::string kHostScriptWritten =
    "seta g_allowvote \"0\"\r\nseta capturelimit 8\r\nseta g_warmup 5\r\n"
    "seta com_hunkmegs 1024\r\nseta sv_master1 \"master.example.org\"\r\n"
    "set m1 \"map ctf_kln1; set nextmap vstr m2\"\r\n"
    "set m2 \"map ctf_voy1; set nextmap vstr m1\"\r\n"
    "Set vm1 \"map hm_cam; set nextmap vstr vm2\"\r\n"
    "Set vm2 \"map hm_kln1; set nextmap vstr vm1\"\r\nvstr vm1\r\n"
    "addbot \"vesh\" 5 \"red\" \"\" 0 \"\"\r\n"
    "addbot rook 3 blue Borg\r\nsay \"Welcome aboard\"\r\n";

// A variable's last value in a run of the game, or "(unset)".
std::string ValueIn(const GameRun& run, const std::string& name) {
    const auto found = run.variables.find(name);
    return found == run.variables.end() ? "(unset)" : found->second;
}

// A host's script whose maps and bots the game folder has starts whole: the
// values its fields would not write, a playlist of its own using m1, the
// commands for once the first level is up and the bots the line-up cannot
// hold reach the game as the host had them.
TEST_F(KeptServer, EngageStartsAHostsScriptWithEveryValueAndCommand) {
    WriteAll(game_ / "BaseEF" / "zz_bots.pk3", MakeZip(DemoBotPackFiles()).bytes);
    const fs::path file = games_.path() / "host night.cfg";
    WriteAll(file, kHostScript);
    std::string standardError;
    bool showedWindow = true;
    EXPECT_EQ(RunWithoutWindow(L"--engage " + Quoted(file), standardError, showedWindow), 0u) << standardError;
    EXPECT_FALSE(showedWindow);
    const std::optional<StandInReport> report = TakeReport();
    ASSERT_TRUE(report) << "the game was not started";
    EXPECT_NE(report->script.find(kHostScriptWritten), std::string::npos) << report->script;
    // What the game runs of it is what it ran of the host's.
    const GameRun before = RunInGame(kHostScript);
    const GameRun after = RunInGame(report->script);
    for (const char* name : {"sv_hostname", "g_gametype", "capturelimit", "g_dowarmup", "g_warmup", "com_hunkmegs",
                             "sv_master1", "m1", "m2"})
        EXPECT_EQ(ValueIn(after, name), ValueIn(before, name)) << name;
    EXPECT_EQ(after.levels, before.levels);
    EXPECT_EQ(after.after, before.after);
}

// The same script through the window: opened, ENGAGE! writes the host's
// lines; opened, saved, opened again and saved again, the same bytes.
TEST_F(KeptServer, AHostsScriptOpenedInTheWindowKeepsItsLines) {
    WriteAll(game_ / "BaseEF" / "zz_bots.pk3", MakeZip(DemoBotPackFiles()).bytes);
    const fs::path file = games_.path() / "host night.cfg";
    WriteAll(file, kHostScript);
    {
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start(Quoted(file));
        HWND form = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Utf8Of(TextOf(Control(form, "Later_Commands"))),
                  "addbot rook 3 blue Borg\r\nsay \"Welcome aboard\"");
        Click(Control(form, "Engage"));
        const std::optional<StandInReport> report = TakeReport();
        ASSERT_TRUE(report) << "the game was not started";
        EXPECT_NE(report->script.find(kHostScriptWritten), std::string::npos) << report->script;
        ASSERT_TRUE(vexlar.HasExited());
    }
    std::string saved[2];
    fs::path from = file;
    for (int round = 0; round < 2; ++round) {
        const fs::path to = games_.path() / ("saved " + std::to_string(round) + ".cfg");
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start(Quoted(from));
        HWND form = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
        ASSERT_NE(form, nullptr);
        Click(Control(form, "SaveSetup"));
        const std::optional<ChooserView> chooser = WaitForChooser(vexlar.id(), kSaveChooserTitle);
        ASSERT_TRUE(chooser);
        ChooseFile(*chooser, to.wstring());
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(to); }));
        Click(Control(form, "Exitbutton"));
        ASSERT_TRUE(vexlar.HasExited());
        saved[round] = ReadAll(to);
        from = to;
    }
    EXPECT_NE(saved[0].find(kHostScriptWritten), std::string::npos) << saved[0];
    EXPECT_EQ(saved[1], saved[0]);
}

TEST_F(KeptServer, EngageFailuresSayWhyInTheStandardErrorAndTheLogAndEndWithOne) {
    const fs::path file = games_.path() / "kept.cfg";
    const std::string noMaps = DefaultScript().substr(0, DefaultScript().find("Set m1"));
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::wstring arguments;
        const char* reason;
    };
    const Case cases[] = {
        {"no game folder", [&] { fs::remove(program_.path() / "path.ini"); }, L"--engage " + Quoted(file),
         "Start Vexlar once without --engage and choose the game folder"},
        {"unset game folder", [&] { WriteAll(program_.path() / "path.ini", "\r\n\r\n"); }, L"--engage " + Quoted(file),
         "Start Vexlar once without --engage"},
        {"no such file", [&] { fs::remove(file); }, L"--engage " + Quoted(file),
         "Vexlar could not open the server script"},
        {"a map left out",
         [&] { WriteAll(file, Replaced(DefaultScript(), "map hm_borg1;", "map zz_none;")); },
         L"--engage " + Quoted(file), "map zz_none is not in the game folder\n\nThe server was not started."},
        {"a line the game would cut",
         [&] { WriteAll(file, "seta sv_hostname \"" + std::string(1100, 'x') + "\"\r\n" + DefaultScript()); },
         L"--engage " + Quoted(file), "the game's console cuts a line after 1,023"},
        {"no maps", [&] { WriteAll(file, noMaps); }, L"--engage " + Quoted(file), "ERROR:  No Maps Selected!"},
        {"port", [&] { WriteAll(file, "//Server Port: 0\r\n" + DefaultScript()); }, L"--engage " + Quoted(file),
         "is not a port the server can listen on"},
        {"game does not start", [&] { WriteAll(game_ / "stvoyHM.exe", "not a program"); }, L"--engage " + Quoted(file),
         "Vexlar could not start the game server in"},
        {"unknown option", [] {}, L"--start " + Quoted(file), "Usage:\n  vexlar.exe"},
        {"no file", [] {}, L"--engage", "Usage:"},
        {"two files", [] {}, Quoted(file) + L" " + Quoted(file), "Usage:"},
        {"an option of another program", [] {}, L"/reset", "Usage:"},
        {"an option of another program, with a file", [] {}, L"-setup " + Quoted(file), "Usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(program_.path() / "path.ini", Ansi(FolderText(game_)) + "\r\n");
        WriteAll(file, DefaultScript());
        fs::remove(program_.path() / "vexlar.log");
        c.spoil();
        std::string standardError;
        bool showedWindow = true;
        EXPECT_EQ(RunWithoutWindow(c.arguments, standardError, showedWindow), static_cast<DWORD>(kEngageFailedExitCode));
        EXPECT_FALSE(showedWindow);
        std::string reason = c.reason;
        for (std::size_t at = 0; (at = reason.find('\n', at)) != std::string::npos; at += 2) reason.insert(at, "\r");
        EXPECT_NE(standardError.find(reason), std::string::npos) << standardError;
        const std::string log = ReadAll(program_.path() / "vexlar.log");
        EXPECT_EQ(log, standardError) << "the log holds the same entry";
        EXPECT_TRUE(std::regex_search(log, std::regex("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  "))) << log;
        EXPECT_FALSE(fs::exists(report_)) << "the game was not started";
        WriteAll(game_ / "BaseEF" / "vexlar.cfg", "");
        PutStandInGame();
    }
}

// Random setups typed into the window, saved with Save… and ENGAGE!d; then
// opened from the command line in a new process and ENGAGE!d again: the same
// script and the same command line, byte for byte.
TEST_F(KeptServer, ASavedSetupOpenedInANewProcessEngagesTheSameServer) {
    std::mt19937 random(2017);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::wstring pieces[] = {L"Night", L" ", L";", L"//", L"vstr m1", L"\u00e9", L"x"};
    auto text = [&] {
        std::wstring value;
        for (int i = 1 + pick(5); i > 0; --i) value += pieces[pick(std::size(pieces))];
        return value;
    };
    WriteAll(game_ / "BaseEF" / "zz_bots.pk3", MakeZip(DemoBotPackFiles()).bytes);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const fs::path file = games_.path() / ("kept " + std::to_string(round) + ".cfg");
        ProgramUnderTest first(ProgramExe(), program_.path());
        first.Start();
        HWND form1 = WaitForWindow(first.id(), kMainWindowClass, kMainWindowCaption, true);
        ASSERT_NE(form1, nullptr);
        TypeInto(Control(form1, "Server_Name"), text());
        TypeInto(Control(form1, "Server_Quote_Text"), text());
        TypeInto(Control(form1, "GameMax"), std::to_wstring(pick(1000)));
        TypeInto(Control(form1, "Other_Commands"), pick(2) ? L"" : L"seta sv_fps 20\r\n// " + text());
        TypeInto(Control(form1, "ServerPort"), pick(2) ? L"27960" : std::to_wstring(1 + pick(65535)));
        if (pick(2)) Click(Control(form1, "Dedicated_button"));
        if (pick(2)) Click(Control(form1, "GameTeamDM"));
        if (pick(2)) Click(Control(form1, "kick_yes"));
        HWND loaded = Control(form1, "LoadedMaps");
        SelectListEntry(loaded, pick(10));
        Click(Control(form1, "b_add_map"));
        HWND selected = Control(form1, "SelectedMaps");
        ASSERT_TRUE(WaitUntil([&] { return ListCount(selected) == 2; }));

        HWND roster = Control(form1, "LoadedBots");
        HWND lineup = Control(form1, "SelectedBots");
        SelectListEntry(roster, pick(3));
        Click(Control(form1, "b_add_bot"));
        ASSERT_TRUE(WaitUntil([&] { return ListCount(lineup) == 1; }));
        Click(Control(form1, ("bot_skill_" + std::to_string(1 + pick(5))).c_str()));
        TypeInto(Control(form1, "BotJoinSeconds"), std::to_wstring(pick(100)));

        Click(Control(form1, "SaveSetup"));
        const std::optional<ChooserView> chooser = WaitForChooser(first.id(), kSaveChooserTitle);
        ASSERT_TRUE(chooser);
        ChooseFile(*chooser, file.wstring());
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(file); }));
        Click(Control(form1, "Engage"));
        const std::optional<StandInReport> before = TakeReport();
        ASSERT_TRUE(before);
        ASSERT_TRUE(first.HasExited());

        ProgramUnderTest second(ProgramExe(), program_.path());
        second.Start(Quoted(file));
        HWND opened = WaitForWindow(second.id(), kMainWindowClass, kMainWindowCaption, true);
        ASSERT_NE(opened, nullptr);
        Click(Control(opened, "Engage"));
        const std::optional<StandInReport> after = TakeReport();
        ASSERT_TRUE(after);
        EXPECT_NE(before->script.find("\r\naddbot \""), std::string::npos) << before->script;
        EXPECT_EQ(after->script, before->script);
        EXPECT_EQ(after->cmdline, before->cmdline);
        ASSERT_TRUE(second.HasExited());
        EXPECT_EQ(second.ExitCode(), 0u);
    }
}

}  // namespace
