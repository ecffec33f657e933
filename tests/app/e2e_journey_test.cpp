// The whole journey with the real vexlar.exe: first start, confirm the game
// folder, change settings on several tabs, build a rotation of three maps and
// press ENGAGE! (or Exit). The game is the stand-in stvoyHM.exe, which reports
// how it was started and the script it found.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "install/game_folder_window.h"
#include "launch/engage_sequence.h"
#include "support/e2e_app.h"
#include "support/game_folder_maker.h"
#include "support/zip_writer.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/main_window_layout.h"

namespace fs = std::filesystem;

namespace {

class Journey : public StandInGameTest {
protected:
    // First start without a registry entry: the message, the chooser, the
    // question, Yes. Returns the main window.
    HWND StartAndConfirm(ProgramUnderTest& vexlar) {
        // Starts with no arguments and no path.ini, so the first-start steps follow in the order
        // checked below; each one that does not appear returns nullptr, and the caller's ASSERT_NE
        // stops the test.
        vexlar.Start();
        if (!ConfirmVexlarMessage(vexlar.id())) return nullptr;
        const std::optional<ChooserView> chooser = WaitForChooser(vexlar.id(), kChooserTitle);
        if (!chooser) return nullptr;
        // The chooser is given the game's program file itself, and the folder window then offers
        // the folder that holds it.
        ChooseFile(*chooser, (game_ / "stvoyHM.exe").wstring());
        HWND form2 = WaitForWindow(vexlar.id(), kGameFolderWindowClass, kGameFolderWindowCaption, true);
        if (!form2) return nullptr;
        // The folder window shows the same FolderText form that the tests later expect in
        // path.ini, with a CRLF after it.
        EXPECT_EQ(TextOf(GetDlgItem(form2, kFolderWindowPath)), FolderText(game_));
        Click(GetDlgItem(form2, kFolderWindowYes));
        return WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    }

    // Settings on the Server Type, Settings and Players tabs.
    void ChangeSettings(HWND form1) {
        // Typed fields are checked only at the end, while the clicked choices are polled, because
        // a click's effect can arrive after Click returns.
        TypeInto(Control(form1, "Server_Name"), L"Journey Server");
        TypeInto(Control(form1, "Server_Quote_Text"), L"Engage at will");
        Click(Control(form1, "GameTeamDM"));
        Click(Control(form1, "Dedicated_button"));
        TypeInto(Control(form1, "GameMax"), L"25");
        TypeInto(Control(form1, "MaxPlayers"), L"16");
        Click(Control(form1, "Vote_Yes"));
        // These handles are taken only for the wait below; a fatal ASSERT inside this helper only
        // leaves the helper, and the test goes on.
        HWND teamDm = Control(form1, "GameTeamDM");
        HWND dedicated = Control(form1, "Dedicated_button");
        HWND vote = Control(form1, "Vote_Yes");
        ASSERT_TRUE(WaitUntil([&] { return Checked(teamDm) && Checked(dedicated) && Checked(vote); }));
        EXPECT_EQ(TextOf(Control(form1, "Server_Name")), L"Journey Server");
        EXPECT_EQ(TextOf(Control(form1, "GameMax")), L"25");
    }

    // Appends two maps to the seeded "Assimilation".
    void BuildRotation(HWND form1) {
        HWND loaded = Control(form1, "LoadedMaps");
        HWND selected = Control(form1, "SelectedMaps");
        HWND add = Control(form1, "b_add_map");
        // The rotation starts with exactly one seeded entry, so the expected order below is seeded
        // map first, then the two added ones.
        ASSERT_EQ(ListCount(selected), 1);
        for (const wchar_t* label : {L"Siege", L"CTF_Honor"}) {
            int index = -1;
            // A linear scan keeps the last match; index stays -1 when the label is absent, and the
            // next line fails with the label named.
            for (int i = 0; i < ListCount(loaded); ++i)
                if (ListEntry(loaded, i) == label) index = i;
            ASSERT_GE(index, 0) << Utf8Of(label);
            // The count before each add makes the wait confirm exactly one new entry per click
            // rather than any growth.
            const int before = ListCount(selected);
            SelectListEntry(loaded, index);
            Click(add);
            ASSERT_TRUE(WaitUntil([&] { return ListCount(selected) == before + 1; })) << Utf8Of(label);
        }
        // Entries appear in the order they were added, after the seeded one.
        EXPECT_EQ(ListEntry(selected, 0), L"Assimilation");
        EXPECT_EQ(ListEntry(selected, 1), L"Siege");
        EXPECT_EQ(ListEntry(selected, 2), L"CTF_Honor");
    }
};

// Script lines end in CRLF, so every expected line is built with it.
std::string Line(const std::string& text) { return text + "\r\n"; }

TEST_F(Journey, EngageWritesTheScriptStartsTheGameAndEnds) {
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    HWND form1 = StartAndConfirm(vexlar);
    ASSERT_NE(form1, nullptr);
    // Pressing Yes has recorded the confirmed folder in path.ini as ANSI text with one CRLF.
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), Ansi(FolderText(game_)) + "\r\n");
    ChangeSettings(form1);
    BuildRotation(form1);

    Click(Control(form1, "Engage"));
    const std::optional<StandInReport> report = WaitForStandInReport(report_);
    ASSERT_TRUE(report) << "the game was not started";
    // "dedicated 1" follows from the Dedicated_button click in ChangeSettings; the script is
    // passed by name with +exec.
    EXPECT_EQ(report->cmdline, "stvoyHM.exe +set dedicated 1 +exec vexlar.cfg");
    EXPECT_TRUE(SameFolder(report->cwd, Utf8Of(game_.wstring()))) << report->cwd;
    // The program ends on its own after starting the game, with exit code 0 and no window left.
    ASSERT_TRUE(vexlar.HasExited()) << "Vexlar ends after starting the game";
    EXPECT_EQ(vexlar.ExitCode(), 0u);
    EXPECT_TRUE(TopWindows(vexlar.id(), false).empty());

    const std::string script = ReadAll(game_ / "BaseEF" / "vexlar.cfg");
    ASSERT_TRUE(report->hasScript);
    EXPECT_EQ(report->script, script) << "the script was complete when the game started";
    // Each setting is found anywhere in the script: the typed name and quote, Team DM as
    // g_gametype 3, MaxPlayers 16 as sv_maxclients, GameMax 25 as fraglimit and Vote_Yes as
    // g_allowvote "1".
    for (const std::string& line :
         {Line("seta sv_hostname \"Journey Server\""), Line("seta g_motd \"Engage at will\""),
          Line("set g_gametype 3"), Line("seta sv_maxclients \"16\""), Line("seta fraglimit 25"),
          Line("seta g_allowvote \"1\"")})
        EXPECT_NE(script.find(line), std::string::npos) << line;
    // Labels are written as map names: Assimilation as hm_borg1, Siege as hm_cam and CTF_Honor as
    // ctf_kln1. Each mN points to the next one, m3 returns to m1, and the final vstr m1 starts the
    // cycle.
    const std::string rotation = Line("Set m1 \"map hm_borg1; set nextmap vstr m2\"") +
                                 Line("Set m2 \"map hm_cam; set nextmap vstr m3\"") +
                                 Line("Set m3 \"map ctf_kln1; set nextmap vstr m1\"") + Line("vstr m1");
    // Without this guard a shorter script would make the substr start underflow and throw instead
    // of failing.
    ASSERT_GE(script.size(), rotation.size());
    EXPECT_EQ(script.substr(script.size() - rotation.size()), rotation);
    // rfind from position 0 returning 0 is a starts-with test for the header line.
    EXPECT_EQ(script.rfind("//Generated by Vexlar", 0), 0u);
}

TEST_F(Journey, ExitEndsTheProgramAndWritesNothing) {
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    HWND form1 = StartAndConfirm(vexlar);
    ASSERT_NE(form1, nullptr);
    // The record is kept so that the check after Exit can show path.ini was left byte for byte as
    // it was.
    const std::string record = ReadAll(program_.path() / "path.ini");
    EXPECT_EQ(record, Ansi(FolderText(game_)) + "\r\n");
    ChangeSettings(form1);
    BuildRotation(form1);

    Click(Control(form1, "Exitbutton"));
    ASSERT_TRUE(vexlar.HasExited()) << "Exit ends the program";
    EXPECT_EQ(vexlar.ExitCode(), 0u);
    // Exit writes no script and starts no game, even after settings and maps were changed.
    EXPECT_FALSE(fs::exists(game_ / "BaseEF" / "vexlar.cfg"));
    EXPECT_FALSE(fs::exists(report_)) << "the game was not started";
    EXPECT_EQ(ReadAll(program_.path() / "path.ini"), record);

    // Nothing typed survives: the next start shows the defaults again.
    ProgramUnderTest again(ProgramExe(), program_.path());
    // path.ini already names the folder, so this start goes straight to the main window without
    // the first-start steps.
    again.Start();
    form1 = WaitForWindow(again.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr);
    EXPECT_EQ(TextOf(Control(form1, "Server_Name")), L"Vexlar Server");
    EXPECT_EQ(ListCount(Control(form1, "SelectedMaps")), 1);
    // Closing by the close box also ends the process.
    CloseByCloseBox(form1);
    EXPECT_TRUE(again.HasExited());
}

// A failed ENGAGE! is reported with the system's reason, its place for a name
// filled in, and ends the program with a failure exit code, so that a script
// that started Vexlar can tell: here the game folder's stvoyHM.exe is no program.
TEST_F(Journey, AFailedEngageIsReportedAndEndsWithAFailureExitCode) {
    WriteAll(game_ / "stvoyHM.exe", "not a program");
    // A path.ini written beforehand skips the first-start steps.
    WriteAll(program_.path() / "path.ini", Ansi(FolderText(game_)) + "\r\n");
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr);

    Click(Control(form1, "Engage"));
    const std::optional<std::wstring> message = ConfirmVexlarMessage(vexlar.id());
    ASSERT_TRUE(message) << "the failure was not reported";
    const std::wstring exe = FolderText(game_) + L"stvoyHM.exe";
    EXPECT_NE(message->find(L"Error 193: "), std::wstring::npos) << Utf8Of(*message);
    EXPECT_NE(message->find(exe + L"."), std::wstring::npos) << "the error names the file: " << Utf8Of(*message);
    // The system's text for this error has a %1 insert for the file name, and it must be replaced
    // by the file's path.
    EXPECT_EQ(message->find(L"%1"), std::wstring::npos) << Utf8Of(*message);
    ASSERT_TRUE(vexlar.HasExited()) << "a failed ENGAGE! ends the program";
    EXPECT_EQ(vexlar.ExitCode(), static_cast<DWORD>(kEngageFailedExitCode)) << "with a failure exit code";
    EXPECT_FALSE(fs::exists(report_)) << "nothing was started";
    // The script is written before the start is tried, so it exists even though the game never
    // ran.
    EXPECT_EQ(ReadAll(game_ / "BaseEF" / "vexlar.cfg").rfind("//Generated by Vexlar", 0), 0u) << "the script was written";
}

// A game folder whose BaseEF holds a map pack: the real program offers its
// maps after the stock ones, previews them and writes them into the rotation.
TEST_F(Journey, MapsOfTheGamesPakFilesAreOfferedPreviewedAndWritten) {
    const ZipBytes pack = MakeZip({{"maps/alpha.bsp", "alpha", true},
                                   {"maps/ctf_bravo.bsp", "bravo"},
                                   {"scripts/pack.arena",
                                    "{ map alpha longname \"Alpha Base\" }\n{ map ctf_bravo longname \"Bravo Flags\" }\n",
                                    true}});
    // The pack is placed in BaseEF before the program starts, so the map list already holds its
    // maps when the window opens.
    WriteAll(game_ / "BaseEF" / "zz_pack.pk3", pack.bytes);
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    HWND form1 = StartAndConfirm(vexlar);
    ASSERT_NE(form1, nullptr);
    HWND loaded = Control(form1, "LoadedMaps");
    // 19 entries: the stock maps fill indices 0 to 16 (17 maps), and the pack's two maps follow at
    // 17 and 18, under their longname from pack.arena.
    ASSERT_EQ(ListCount(loaded), 19);
    EXPECT_EQ(ListEntry(loaded, 16), L"CTF_Rure Station");
    EXPECT_EQ(ListEntry(loaded, 17), L"Alpha Base");
    EXPECT_EQ(ListEntry(loaded, 18), L"Bravo Flags");
    EXPECT_NE(TextOf(Control(form1, "MapNote")).find(L"Found 2 more maps in 1 PK3 file"), std::wstring::npos);

    // Selecting a pack map shows its long name and the pk3 it came from as the preview.
    SelectListEntry(loaded, 17);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Control(form1, "MapText")) == L"Alpha Base"; }));
    EXPECT_EQ(TextOf(Control(form1, "MapText2")), L"zz_pack.pk3");
    HWND selected = Control(form1, "SelectedMaps");
    // The selected entry 17 is added after the seeded map, giving two entries.
    Click(Control(form1, "b_add_map"));
    ASSERT_TRUE(WaitUntil([&] { return ListCount(selected) == 2; }));

    Click(Control(form1, "Engage"));
    const std::optional<StandInReport> report = WaitForStandInReport(report_);
    ASSERT_TRUE(report) << "the game was not started";
    ASSERT_TRUE(vexlar.HasExited());
    // The pack map is written by its bsp name, alpha, and with two maps m2 returns to m1.
    const std::string rotation = Line("Set m1 \"map hm_borg1; set nextmap vstr m2\"") +
                                 Line("Set m2 \"map alpha; set nextmap vstr m1\"") + Line("vstr m1");
    const std::string script = ReadAll(game_ / "BaseEF" / "vexlar.cfg");
    ASSERT_GE(script.size(), rotation.size());
    EXPECT_EQ(script.substr(script.size() - rotation.size()), rotation);
}

// A game folder whose BaseEF holds a pak of bots: the real program offers
// them on the Bots tab and writes the line-up after the rotation.
TEST_F(Journey, BotsOfTheGamesPakFilesJoinTheServer) {
    WriteAll(game_ / "BaseEF" / "zz_bots.pk3", MakeZip(DemoBotPackFiles()).bytes);
    WriteAll(program_.path() / "path.ini", Ansi(FolderText(game_)) + "\r\n");
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr);
    HWND roster = Control(form1, "LoadedBots");
    // The roster shows the pack's three bots, each as a long name with the short name in
    // parentheses.
    ASSERT_EQ(ListCount(roster), 3);
    EXPECT_EQ(ListEntry(roster, 0), L"Cmdr. Tal (Tal)");
    EXPECT_EQ(ListEntry(roster, 2), L"Lt. Vesh (Vesh)");
    EXPECT_NE(TextOf(Control(form1, "BotNote")).find(L"Found 3 bots in 1 PK3 file"), std::wstring::npos);

    HWND lineup = Control(form1, "SelectedBots");
    // Vesh (index 2) is added first and Tal (index 0) second, so the wait expects a line-up of 1
    // and then 2.
    for (int bot : {2, 0}) {
        SelectListEntry(roster, bot);
        Click(Control(form1, "b_add_bot"));
        ASSERT_TRUE(WaitUntil([&] { return ListCount(lineup) == (bot == 2 ? 1 : 2); }));
    }
    // The new entry is selected: its skill and join delay.
    Click(Control(form1, "bot_skill_4"));
    TypeInto(Control(form1, "BotJoinSeconds"), L"7");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Control(form1, "BotJoinSeconds")) == L"7"; }));

    Click(Control(form1, "Engage"));
    const std::optional<StandInReport> report = WaitForStandInReport(report_);
    ASSERT_TRUE(report) << "the game was not started";
    ASSERT_TRUE(vexlar.HasExited());
    // Bots follow the rotation in line-up order; Vesh keeps 2 and 0, and Tal's 7 seconds are
    // written as 7000 milliseconds.
    const std::string end = Line("vstr m1") + Line("addbot \"Vesh\" 2 \"\" \"\" 0 \"\"") +
                            Line("addbot \"Tal\" 4 \"\" \"\" 7000 \"\"");
    const std::string script = ReadAll(game_ / "BaseEF" / "vexlar.cfg");
    ASSERT_GE(script.size(), end.size());
    EXPECT_EQ(script.substr(script.size() - end.size()), end);
}

// The demo game folder's stand-in says what it is and what it was asked to run.
TEST_F(Journey, DemoGameShowsWhatItWasAskedToRun) {
    fs::copy_file(fs::path(VEXLAR_DEMO_GAME), game_ / "stvoyHM.exe", fs::copy_options::overwrite_existing);
    // With a registry entry for the game, the first start goes straight to the folder window.
    SetGameRegistryEntry(Utf8Of((game_ / "stvoyHM.exe").wstring()));
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();
    HWND form2 = WaitForWindow(vexlar.id(), kGameFolderWindowClass, kGameFolderWindowCaption, true);
    ASSERT_NE(form2, nullptr);
    Click(GetDlgItem(form2, kFolderWindowYes));
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr);
    Click(Control(form1, "Engage"));

    // The box confirmed here belongs to the started game, found by its title.
    const std::optional<std::wstring> shown = ConfirmMessageBox(0, L"Stand-in for stvoyHM.exe");
    ASSERT_TRUE(shown) << "the stand-in showed nothing";
    // Untouched defaults give dedicated 0, the default server name, game type 2 and a rotation of
    // the seeded hm_borg1 alone.
    for (const std::wstring& part :
         {std::wstring(L"stand-in"), std::wstring(L"Command line:  stvoyHM.exe +set dedicated 0 +exec vexlar.cfg"),
          L"Working folder:  " + game_.wstring(), std::wstring(L"Server name (sv_hostname):  Vexlar Server"),
          std::wstring(L"Game type (g_gametype):  2 = Death Match"), std::wstring(L"Map rotation:  hm_borg1\n")})
        EXPECT_NE(shown->find(part), std::wstring::npos) << Utf8Of(part) << "\nin\n" << Utf8Of(*shown);
    EXPECT_TRUE(vexlar.HasExited());
}

}  // namespace
