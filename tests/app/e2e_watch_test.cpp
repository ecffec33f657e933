// Watched servers with the real vexlar.exe and the stand-in game running as a
// server on 127.0.0.1: "--watch FILE" and ENGAGE! with "Watch the server after
// ENGAGE!" open the server window, which shows the level and the players,
// brings the server back after its process ends, and stops it on Stop.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <regex>

#include "support/replaced.h"
#include "support/default_script.h"
#include "support/e2e_app.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"
#include "launch/server_process_win32.h"
#include "ui/main_window.h"
#include "ui/server_window.h"

namespace fs = std::filesystem;

namespace {

// Wraps the path in double quotes so that a path with a space, such as the one ending in "night
// shift.cfg", reaches the program as one argument.
std::wstring Quoted(const fs::path& file) { return L"\"" + file.wstring() + L"\""; }

// The stand-in game runs on as a server; path.ini names its folder.
class Watched : public StandInGameTest {
protected:
    void SetUp() override {
        StandInGameTest::SetUp();
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", L"1");
        WriteAll(program_.path() / "path.ini", Ansi(FolderText(game_)) + "\r\n");
    }
    // Runs even after a failed assertion, so a server left running by a test is told to end before
    // the next test starts.
    void TearDown() override {
        // A stand-in still running ends when told.
        WriteAll(game_ / "stand-in-end", "");
        // Passing nullptr removes the variable, so it does not carry over.
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", nullptr);
        StandInGameTest::TearDown();
    }
    // The stand-in has (re)started: its report is there; it is removed for the next start.
    bool Started() {
        const bool started = WaitUntil([&] { return fs::exists(report_); });
        RemoveWhenFree(report_);
        return started;
    }
    // Looks the control up by its name through ServerWindowControlId and returns its text as
    // UTF-8.
    static std::string Shown(HWND window, const char* name) {
        return Utf8Of(TextOf(ControlById(window, ServerWindowControlId(name))));
    }
    static bool Shows(HWND window, const char* name, const std::string& text) {
        // Polls, because the window fills its fields some time after it opens. The result is false
        // if the text never matched before WaitUntil gave up.
        return WaitUntil([&] { return Shown(window, name) == text; });
    }
    std::string Log() const { return ReadAll(program_.path() / "vexlar.log"); }
};

TEST_F(Watched, WatchShowsTheLevelAndPlayersBringsTheServerBackAfterItsEndAndStopsItOnStop) {
    // The server name carries ^-digit colour codes. The window caption expected below is "Vexlar:
    // Night Shift", which has no codes.
    std::string script = Replaced(DefaultScript(), "\"Vexlar Server\"", "\"^1Night ^7Shift\"");
    script = Replaced(script, "seta rconpassword \"\"", "seta rconpassword \"s3cret\"");
    // The text is inserted just after the first CR LF, at the start of the script's second line.
    // The two comment lines make this a dedicated server on port 27991, which the Address field
    // and the game's command line below both show.
    script.insert(script.find("\r\n") + 2, "//Server Type: Dedicated\r\n//Server Port: 27991\r\n");
    const fs::path file = games_.path() / "night shift.cfg";
    WriteAll(file, script);
    // Two lines give two players, which the PlayerCount text and the two items of the list view
    // check.
    WriteAll(game_ / "stand-in-players.txt", "12 48 ^4Munro\n-3 112 Seven of Nine\n");

    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start(L"--watch " + Quoted(file));
    HWND window = WaitForWindow(vexlar.id(), kServerWindowClass, L"Vexlar: Night Shift", true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Started());
    EXPECT_EQ(Shown(window, "Address"), "127.0.0.1:27991");
    ASSERT_TRUE(Shows(window, "State", "Up")) << Shown(window, "State");
    EXPECT_EQ(Shown(window, "Level"), "hm_borg1");
    EXPECT_EQ(Shown(window, "PlayerCount"), "2 of 8 players");
    EXPECT_EQ(SendMessageW(ControlById(window, ServerWindowControlId("PlayerList")), LVM_GETITEMCOUNT, 0, 0), 2);
    // UpTime is shown as hours, minutes and seconds. The wait lasts until at least two seconds
    // have passed since the start.
    EXPECT_TRUE(Shows(window, "UpTime", "0:00:02")) << Shown(window, "UpTime");

    // The game's process ends: it is started again, with the same command line in the same folder.
    WriteAll(game_ / "stand-in-end", "");
    const auto ended = std::chrono::steady_clock::now();
    std::optional<StandInReport> again = WaitForStandInReport(report_);
    ASSERT_TRUE(again) << "the game was not started again";
    EXPECT_LT(std::chrono::steady_clock::now() - ended, std::chrono::seconds(10));
    RemoveWhenFree(report_);
    // The restarted command line must match the first one exactly: dedicated, port 27991, and the
    // script executed as vexlar.cfg.
    EXPECT_EQ(again->cmdline, "stvoyHM.exe +set dedicated 1 +set net_port 27991 +exec vexlar.cfg");
    EXPECT_TRUE(SameFolder(again->cwd, Utf8Of(game_.wstring()))) << again->cwd;
    EXPECT_TRUE(Shows(window, "Restarts", "1"));
    ASSERT_TRUE(Shows(window, "State", "Up"));

    // Stop: the game's own rcon quit with the console password.
    Click(ControlById(window, ServerWindowControlId("Stop")));
    ASSERT_TRUE(Shows(window, "State", "Stopped"));
    EXPECT_TRUE(fs::exists(game_ / "stand-in-quit.txt"));
    CloseByCloseBox(window);  // stopped: nothing to ask
    // The classes of any top-level windows still open are gathered only for the failure message on
    // the next line.
    std::string left;
    for (HWND top : TopWindows(vexlar.id(), false)) left += Utf8Of(ClassOf(top)) + " ";
    ASSERT_TRUE(vexlar.HasExited()) << left << Shown(window, "State") << "\n" << Log();
    EXPECT_EQ(vexlar.ExitCode(), 0u);
    EXPECT_FALSE(fs::exists(report_)) << "not started again after Stop";

    const std::string log = Log();
    for (const char* line : {"  127.0.0.1:27991: the server was started; watching it\r\n",
                             "  127.0.0.1:27991: the server answers: level hm_borg1, 2 of 8 players\r\n",
                             "  127.0.0.1:27991: the server's process ended (exit code 3); starting it again\r\n",
                             "  127.0.0.1:27991: the server was started again after its end (restart 1)\r\n",
                             "  127.0.0.1:27991: Stop: asked the server to quit (rcon quit)\r\n",
                             "  127.0.0.1:27991: the server stopped\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;
    // With std::regex and no multiline flag, ^ matches only at the start of the text. So the log's
    // very first line must begin with a date and time, two spaces and the server's address.
    EXPECT_TRUE(std::regex_search(log, std::regex("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  127"))) << log;
    EXPECT_EQ(log.find("s3cret"), std::string::npos) << "the console password is never logged";
}

TEST_F(Watched, EngageWithWatchingOpensTheServerWindowAndClosingItCanStopTheServer) {
    ProgramUnderTest vexlar(ProgramExe(), program_.path());
    vexlar.Start();
    HWND form1 = WaitForWindow(vexlar.id(), kMainWindowClass, kMainWindowCaption, true);
    ASSERT_NE(form1, nullptr);
    Click(Control(form1, "Dedicated_button"));
    TypeInto(Control(form1, "ServerPort"), L"27992");
    Click(Control(form1, "WatchServer"));
    // Waits for the check mark before Engage, so that Engage sees watching turned on.
    ASSERT_TRUE(WaitUntil([&] { return Checked(Control(form1, "WatchServer")); }));
    Click(Control(form1, "Engage"));

    // The caption is built from the default script's server name, "Vexlar Server", because this
    // test writes no script of its own.
    HWND window = WaitForWindow(vexlar.id(), kServerWindowClass, L"Vexlar: Vexlar Server", true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(form1); })) << "the main window has closed";
    ASSERT_TRUE(Started());
    ASSERT_TRUE(Shows(window, "State", "Up")) << Shown(window, "State");
    EXPECT_EQ(Shown(window, "PlayerCount"), "0 of 8 players");

    CloseByCloseBox(window);
    // Closing a running watched server asks a question. It is answered Yes, and the question's
    // text is returned for the check below.
    const std::optional<std::wstring> question = ConfirmMessageBox(vexlar.id(), L"Vexlar", kWindowTimeout, IDYES);
    ASSERT_TRUE(question);
    EXPECT_EQ(Utf8Of(*question), kCloseServerWindowQuestion);
    ASSERT_TRUE(vexlar.HasExited());
    // A running exe cannot be deleted on Windows. Removing stvoyHM.exe therefore succeeds only
    // once the server process has ended.
    EXPECT_TRUE(RemoveWhenFree(game_ / "stvoyHM.exe")) << "the server was stopped";
    // The default script keeps an empty console password, so Stop ends the process rather than
    // sending rcon quit.
    EXPECT_NE(Log().find("27992: Stop: no console password; ending the server's process"), std::string::npos);
}

TEST_F(Watched, WatchFailuresSayWhyAndEndWithOne) {
    const fs::path file = games_.path() / "kept.cfg";
    std::string dedicated = DefaultScript();
    dedicated.insert(dedicated.find("\r\n") + 2, "//Server Type: Dedicated\r\n//Server Port: 27992\r\n");
    // Each case names the arguments, the text expected on both the standard error and in the log,
    // and whether the game can start.
    const struct {
        const char* name;
        std::string script;  // empty: no file
        std::wstring arguments;
        const char* reason;
        // Cases given only four values keep true here. Only the last case sets false.
        bool gameStarts = true;
    } cases[] = {
        {"a listen server", DefaultScript(), L"--watch " + Quoted(file), "only a dedicated server is watched"},
        {"no such file", "", L"--watch " + Quoted(file), "Vexlar could not open the server script"},
        {"no file named", "", L"--watch", "Usage:"},
        // Started by its window once the window is up: the window closes again.
        {"game does not start", dedicated, L"--watch " + Quoted(file),
         "failed:\r\nVexlar could not start the game server in", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first, so that a case with an empty script really has no file.
        fs::remove(file);
        if (!c.script.empty()) WriteAll(file, c.script);
        if (!c.gameStarts) WriteAll(game_ / "stvoyHM.exe", "not a program");
        // The log is removed so that each case's log holds only its own run.
        fs::remove(program_.path() / "vexlar.log");
        const fs::path error = games_.path() / "stderr.txt";
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        vexlar.Start(c.arguments, error);
        ASSERT_TRUE(vexlar.HasExited());
        EXPECT_EQ(vexlar.ExitCode(), 1u);
        const std::string standardError = ReadAll(error);
        EXPECT_NE(standardError.find(c.reason), std::string::npos) << standardError;
        const std::string log = ReadAll(program_.path() / "vexlar.log");
        EXPECT_NE(log.find(c.reason), std::string::npos) << "the log says it too";
        EXPECT_EQ(log.find("the server was started"), std::string::npos) << log;
        EXPECT_TRUE(TopWindows(vexlar.id(), true).empty());
        EXPECT_FALSE(fs::exists(report_)) << "the game was not started";
        if (!c.gameStarts) PutStandInGame();
    }
}

// "--rcon FILE COMMAND" against the stand-in game serving on 127.0.0.1: the
// game's answer on the standard output and 0, or 1 and the reason.
TEST_F(Watched, RconPrintsTheGamesAnswerOrSaysWhyNotWithItsExitCode) {
    // The running server executes vexlar.cfg, as its command line shows, so its console password
    // is s3cret.
    std::string script = Replaced(DefaultScript(), "seta rconpassword \"\"", "seta rconpassword \"s3cret\"");
    WriteAll(game_ / "BaseEF" / "vexlar.cfg", script);
    WriteAll(game_ / "stand-in-players.txt", "12 48 ^4Munro\n");
    SystemError error;
    // The server is started directly rather than through vexlar. All cases then run --rcon against
    // this single server on port 27996.
    std::optional<ServerProcess> server = ServerProcess::Start(
        Utf8Of(FolderText(game_)), "stvoyHM.exe +set dedicated 1 +set net_port 27996 +exec vexlar.cfg", error);
    ASSERT_TRUE(server) << error.description;
    ASSERT_TRUE(Started());

    // Writes a dedicated-server script with the given password and port. The file name joins the
    // port and the password's length: kept("s3cret", "27996") gives kept-27996-6.cfg, and kept("",
    // "27996") gives kept-27996-0.cfg. The "answered" and "two lines" cases therefore write the
    // same file with the same text.
    const auto kept = [&](const std::string& password, const char* port) {
        const fs::path file = games_.path() / (std::string("kept-") + port + "-" + std::to_string(password.size()) + ".cfg");
        std::string text = Replaced(DefaultScript(), "seta rconpassword \"\"", "seta rconpassword \"" + password + "\"");
        text.insert(text.find("\r\n") + 2, "//Server Type: Dedicated\r\n//Server Port: " + std::string(port) + "\r\n");
        WriteAll(file, text);
        return file;
    };
    const struct {
        const char* name;
        fs::path file;
        std::wstring command;
        DWORD exitCode;
        const char* output;  // on the standard output
        const char* reason;  // on the standard error and in vexlar.log
    } cases[] = {
        {"answered", kept("s3cret", "27996"), L"status", 0, "map: hm_borg1\r\nnum score ping name", ""},
        {"no password", kept("", "27996"), L"status", 1, "", "The file keeps no Console Password"},
        {"a wrong password", kept("wrong", "27996"), L"status", 1, "",
         "refused the console password: Bad rconpassword."},
        {"no answer", kept("s3cret", "27997"), L"status", 1, "", "did not answer \"status\" within a few seconds"},
        {"two lines", kept("s3cret", "27996"), L"\"status\nquit\"", 1, "", "one line only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path errorFile = games_.path() / "stderr.txt";
        const fs::path outputFile = games_.path() / "stdout.txt";
        ProgramUnderTest vexlar(ProgramExe(), program_.path());
        // In the "no answer" case, no server listens on port 27997. In the "two lines" case, the
        // quoted command holds a line break and is refused.
        vexlar.Start(L"--rcon " + Quoted(c.file) + L" " + c.command, errorFile, outputFile);
        ASSERT_TRUE(vexlar.HasExited());
        EXPECT_EQ(vexlar.ExitCode(), c.exitCode);
        const std::string output = ReadAll(outputFile);
        const std::string standardError = ReadAll(errorFile);
        // An empty expected output means the standard output must be empty. A non-empty one need
        // only begin the output.
        if (*c.output) EXPECT_TRUE(output.starts_with(c.output)) << output;
        else EXPECT_EQ(output, "");
        if (*c.reason) {
            EXPECT_NE(standardError.find(c.reason), std::string::npos) << standardError;
            EXPECT_NE(Log().find(c.reason), std::string::npos);
        } else {
            EXPECT_EQ(standardError, "");
        }
        EXPECT_TRUE(TopWindows(vexlar.id(), true).empty());
    }
    EXPECT_NE(ReadAll(game_ / "stand-in-rcon.txt").find("status\n"), std::string::npos);
    EXPECT_NE(Log().find("127.0.0.1:27996: --rcon: status"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("s3cret"), std::string::npos) << "the console password is never logged\n" << Log();
}

}  // namespace
