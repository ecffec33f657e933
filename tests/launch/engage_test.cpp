// The Engage sequence on Windows with real files, the real StartServer and a
// real process: the stand-in game, copied into a game folder as stvoyHM.exe.
// Message boxes, sound cues and window closing are recorded in the order they
// are asked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/program_folder.h"
#include "install/game_folder_record.h"
#include "launch/engage_sequence.h"
#include "launch/engage_win32.h"
#include "launch/server_command_line.h"
#include "launch/start_server.h"
#include "platform/system_error.h"
#include "platform/wide_text.h"
#include "support/default_script.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The game's command lines, as a listen server and as a dedicated one.
constexpr char kListenServerCommandLine[] = "stvoyHM.exe +set dedicated 0 +exec vexlar.cfg";
constexpr char kDedicatedServerCommandLine[] = "stvoyHM.exe +set dedicated 1 +exec vexlar.cfg";

const fs::path kStandIn = VEXLAR_STAND_IN_GAME;

// The default script up to its rotation: rows 1 to 41 as the defaults write them.
std::string DefaultSettingsLines() {
    const std::string script = DefaultScript();
    const std::size_t rotation = script.find("Set m1 ");
    EXPECT_NE(rotation, std::string::npos);
    return script.substr(0, rotation);
}

// The report of a system error; `subject` names what the failed call was about.
std::string ErrorText(std::uint32_t number, const std::string& subject = {}) {
    return "Error " + std::to_string(number) + ": " + SystemErrorFromNumber(number, subject).description;
}

// Keeps the test's current folder and PATH as they were: StartServer moves
// the current folder into the game folder.
class ProcessStateGuard {
public:
    ProcessStateGuard() : folder_(fs::current_path()) {
        path_.resize(GetEnvironmentVariableW(L"PATH", nullptr, 0));
        path_.resize(GetEnvironmentVariableW(L"PATH", path_.data(), static_cast<DWORD>(path_.size())));
    }
    ~ProcessStateGuard() {
        std::error_code ignored;
        fs::current_path(folder_, ignored);
        SetEnvironmentVariableW(L"PATH", path_.c_str());
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr);
    }

private:
    fs::path folder_;
    std::wstring path_;
};

// A program folder (with path.ini) and a game folder (with BaseEF and the
// stand-in as stvoyHM.exe) in a fresh temporary folder.
struct Installation {
    TempFolder root;
    ProcessStateGuard state;  // destroyed before `root`
    std::string gameName;  // UTF-8
    fs::path program = root.path() / "program";
    fs::path game = root.path() / std::u8string(gameName.begin(), gameName.end());
    fs::path report = root.path() / "report.txt";

    explicit Installation(std::string gameFolderName = "game") : gameName(std::move(gameFolderName)) {
        fs::create_directories(program);
        fs::create_directories(game / "BaseEF");
        fs::copy_file(kStandIn, game / "stvoyHM.exe");
        SystemError error;
        EXPECT_TRUE(WriteGameFolder(ProgramFolder(), GameFolder(), error)) << error.description;
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", report.wstring().c_str());
    }
    ~Installation() { RemoveWhenFree(game / "stvoyHM.exe"); }

    std::string ProgramFolder() const { return root.text("program"); }
    std::string GameFolder() const { return root.text(gameName) + "\\"; }
    fs::path Script() const { return game / "BaseEF" / "vexlar.cfg"; }
};

// The real StartServer and files; the system's message box, sound and window
// closing noted in order.
EngagePlatform RecordingPlatform(const std::string& programFolder, std::vector<std::string>& calls,
                                 const fs::path& script = {}) {
    EngagePlatform platform;
    platform.programFolder = programFolder;
    platform.showMessage = [&calls, script](const std::string& text) {
        std::string note = "message: " + text;
        if (!script.empty()) {
            // Whether the sequence still holds the script open for writing.
            HANDLE f = CreateFileW(script.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            if (f == INVALID_HANDLE_VALUE)
                note += GetLastError() == ERROR_SHARING_VIOLATION ? " [script open]" : " [no script]";
            else
                CloseHandle(f);
        }
        calls.push_back(note);
    };
    platform.playWave = [&calls](const std::string& path) { calls.push_back("wave: " + path); };
    platform.startServer = [&calls](const std::string& folder, const std::string& commandLine, SystemError& error) {
        calls.push_back("start: " + folder + " | " + commandLine);
        return StartServer(folder, commandLine, error);
    };
    platform.sequenceEnded = [&calls](int exitCode) {
        calls.push_back("close, exit code " + std::to_string(exitCode));
    };
    return platform;
}

ServerSettings Settings(ServerKind kind) {
    ServerSettings settings;
    settings.serverKind = kind;
    return settings;
}

TEST(Engage, DefaultSettingsWriteTheScriptStartTheGameInItsFolderAndEnd) {
    struct Case {
        ServerKind kind;
        const char* commandLine;
    };
    for (const Case& c : {Case{ServerKind::NonDedicated, "stvoyHM.exe +set dedicated 0 +exec vexlar.cfg"},
                          Case{ServerKind::Dedicated, "stvoyHM.exe +set dedicated 1 +exec vexlar.cfg"}}) {
        SCOPED_TRACE(c.commandLine);
        Installation install;
        std::vector<std::string> calls;
        const EngageOutcome outcome = RunEngageSequence(RecordingPlatform(install.ProgramFolder(), calls),
                                                        ServerSetup{Settings(c.kind), {"Assimilation"}});
        EXPECT_EQ(outcome, EngageOutcome::Launched);
        EXPECT_EQ(ReadAll(install.Script()), DefaultScript());
        EXPECT_EQ(calls, (std::vector<std::string>{
                             "wave: C:\\Windows\\ding.wav",
                             "start: " + install.GameFolder() + " | " + c.commandLine,
                             "wave: " + install.ProgramFolder() + "\\stegize.wav",
                             "close, exit code 0",
                         }));

        const auto report = WaitForStandInReport(install.report);
        ASSERT_TRUE(report) << "the stand-in game did not report within 20 s";
        EXPECT_EQ(report->cmdline, c.commandLine);
        EXPECT_TRUE(SameFolder(report->exe, install.GameFolder() + "stvoyHM.exe")) << report->exe;
        EXPECT_TRUE(SameFolder(report->cwd, install.GameFolder())) << report->cwd;
        EXPECT_EQ(report->show, std::to_string(SW_SHOWNORMAL));
        ASSERT_TRUE(report->hasScript);
        EXPECT_EQ(report->script, DefaultScript()) << "the script was complete when the game started";
        EXPECT_TRUE(SameFolder(fs::current_path().string(), install.GameFolder()))
            << "the game folder becomes Vexlar's current folder too";
    }
}

TEST(Engage, TheScriptIsInTheCodePageAndAFolderOutsideAsciiIsFound) {
    ASSERT_EQ(GetACP(), 1252u) << "the test prefix runs with the Western code page";
    Installation install("J\xC3\xA4ger EF");  // "Jäger EF"
    ASSERT_EQ(ReadAll(install.program / "path.ini"), install.root.text() + "\\J\xE4ger EF\\\r\n");
    ServerSettings settings;
    settings.Server_Name = "Caf\xC3\xA9 \xC4\x80";  // "Café Ā": the last has no place in the code page
    std::vector<std::string> calls;
    EXPECT_EQ(RunEngageSequence(RecordingPlatform(install.ProgramFolder(), calls),
                                ServerSetup{settings, {"Assimilation"}}),
              EngageOutcome::Launched);
    std::string expected = DefaultScript();
    const std::string defaultName = "\"Vexlar Server\"";
    expected.replace(expected.find(defaultName), defaultName.size(), "\"Caf\xE9 A\"");
    EXPECT_EQ(ReadAll(install.Script()), expected);
    const auto report = WaitForStandInReport(install.report);
    ASSERT_TRUE(report) << "the stand-in game did not report within 20 s";
    EXPECT_TRUE(SameFolder(report->cwd, install.GameFolder())) << report->cwd;
    EXPECT_EQ(report->script, expected);
}

TEST(Engage, EmptyRotationKeepsTheSettingsLinesAndTheWindowsThenAMapLaunches) {
    Installation install;
    WriteAll(install.Script(), "an older script that is longer than the settings lines alone\r\n" + DefaultScript());
    std::vector<std::string> calls;
    const EngagePlatform platform = RecordingPlatform(install.ProgramFolder(), calls, install.Script());

    EXPECT_EQ(RunEngageSequence(platform, ServerSetup{{}, {}}), EngageOutcome::NoMapsSelected);
    EXPECT_EQ(calls, std::vector<std::string>{"message: ERROR:  No Maps Selected! [script open]"})
        << "the message comes before the script is closed; no sound, no start, no closing";
    EXPECT_EQ(ReadAll(install.Script()), DefaultSettingsLines());
    EXPECT_FALSE(fs::exists(install.report)) << "nothing was started";

    calls.clear();
    EXPECT_EQ(RunEngageSequence(platform, ServerSetup{{}, {"Assimilation"}}),
              EngageOutcome::Launched);
    EXPECT_EQ(ReadAll(install.Script()), DefaultScript()) << "the second press rewrites the whole file";
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls.back(), "close, exit code 0");
    const auto report = WaitForStandInReport(install.report);
    ASSERT_TRUE(report) << "the stand-in game did not report within 20 s";
    EXPECT_EQ(report->cmdline, kListenServerCommandLine);
    EXPECT_EQ(report->script, DefaultScript());
}

TEST(Engage, AFailedStepIsReportedWithItsErrorAndEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(Installation&)> spoil;
        std::uint32_t error;
        bool reachesStart;       // the script is written before the failure
        bool namesExe = false;   // the error's text names the game's executable
    };
    const Case cases[] = {
        {"game folder without BaseEF", [](Installation& i) { fs::remove_all(i.game / "BaseEF"); },
         ERROR_PATH_NOT_FOUND, false},
        {"path.ini deleted", [](Installation& i) { fs::remove(i.program / "path.ini"); }, ERROR_FILE_NOT_FOUND,
         false},
        {"zero-byte path.ini", [](Installation& i) { WriteAll(i.program / "path.ini", ""); }, ERROR_HANDLE_EOF,
         false},
        {"BaseEF is a file",
         [](Installation& i) {
             fs::remove_all(i.game / "BaseEF");
             WriteAll(i.game / "BaseEF", "not a folder");
         },
         ERROR_PATH_NOT_FOUND, false},
        {"game folder without stvoyHM.exe", [](Installation& i) { fs::remove(i.game / "stvoyHM.exe"); },
         ERROR_FILE_NOT_FOUND, true},
        // The system's text has a place for the program's name: it names the game's stvoyHM.exe.
        {"stvoyHM.exe that is no program", [](Installation& i) { WriteAll(i.game / "stvoyHM.exe", "not a program"); },
         ERROR_BAD_EXE_FORMAT, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation install;
        c.spoil(install);
        std::vector<std::string> calls;
        const EngageOutcome outcome = RunEngageSequence(RecordingPlatform(install.ProgramFolder(), calls),
                                                        ServerSetup{{}, {"Assimilation"}});
        EXPECT_EQ(outcome, EngageOutcome::Failed);
        ASSERT_EQ(calls.size(), c.reachesStart ? 4u : 2u);
        if (c.reachesStart) {
            EXPECT_EQ(calls[0], "wave: C:\\Windows\\ding.wav");
            EXPECT_EQ(calls[1], "start: " + install.GameFolder() + " | " + kListenServerCommandLine);
            EXPECT_EQ(ReadAll(install.Script()), DefaultScript());
        } else {
            EXPECT_FALSE(fs::exists(install.Script())) << "no script is written";
        }
        const std::string& message = calls[calls.size() - 2];
        EXPECT_EQ(message.rfind("message: ", 0), 0u) << message;
        const std::string subject = c.namesExe ? install.GameFolder() + "stvoyHM.exe" : std::string();
        EXPECT_NE(message.find(ErrorText(c.error, subject)), std::string::npos) << message;
        EXPECT_EQ(message.find('%'), std::string::npos) << "no unfilled insert: " << message;
        EXPECT_EQ(calls.back(), "close, exit code 1") << "the program ends, failed; no sound after the failure";
        EXPECT_FALSE(fs::exists(install.report)) << "nothing was started";
    }
}

// A stvoyHM.exe that is not the game's: beside the running program and in a
// folder on the PATH.
class Decoys {
public:
    Decoys(const TempFolder& root) : besideProgram_(fs::path(Widen(ProgramFolder())) / "stvoyHM.exe") {
        fs::create_directories(root.path() / "on-path");
        onPath_ = root.path() / "on-path" / "stvoyHM.exe";
        fs::copy_file(kStandIn, onPath_);
        fs::copy_file(kStandIn, besideProgram_, fs::copy_options::overwrite_existing);
        std::wstring path(GetEnvironmentVariableW(L"PATH", nullptr, 0), L'\0');
        path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
        SetEnvironmentVariableW(L"PATH", (onPath_.parent_path().wstring() + L";" + path).c_str());
    }
    ~Decoys() {
        RemoveWhenFree(besideProgram_);
        RemoveWhenFree(onPath_);
    }

private:
    fs::path besideProgram_;
    fs::path onPath_;
};

TEST(Engage, OnlyTheGameFoldersStvoyHMIsEverStarted) {
    {
        Installation install;
        Decoys decoys(install.root);
        fs::remove(install.game / "stvoyHM.exe");
        std::vector<std::string> calls;
        EXPECT_EQ(RunEngageSequence(RecordingPlatform(install.ProgramFolder(), calls),
                                    ServerSetup{{}, {"Assimilation"}}),
                  EngageOutcome::Failed);
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_NE(calls[2].find(ErrorText(ERROR_FILE_NOT_FOUND)), std::string::npos) << calls[2];
        EXPECT_EQ(calls[3], "close, exit code 1");
        EXPECT_FALSE(fs::exists(install.report)) << "no other stvoyHM.exe ran";
    }
    {
        Installation install;
        Decoys decoys(install.root);
        std::vector<std::string> calls;
        EXPECT_EQ(RunEngageSequence(RecordingPlatform(install.ProgramFolder(), calls),
                                    ServerSetup{{}, {"Assimilation"}}),
                  EngageOutcome::Launched);
        const auto report = WaitForStandInReport(install.report);
        ASSERT_TRUE(report) << "the stand-in game did not report within 20 s";
        EXPECT_TRUE(SameFolder(report->exe, install.GameFolder() + "stvoyHM.exe")) << report->exe;
    }
}

// path.ini may name the game folder relative to the current folder: the
// script goes there, and the game started is the stvoyHM.exe in that same
// folder, not one in a folder of that name under it.
TEST(Engage, ARelativeGameFolderStartsTheGameInThatFolder) {
    Installation install;
    WriteAll(install.program / "path.ini", "game\\\r\n");
    fs::current_path(install.root.path());
    Decoys decoys(install.root);
    fs::create_directories(install.game / "game");
    fs::copy_file(kStandIn, install.game / "game" / "stvoyHM.exe");
    std::vector<std::string> calls;
    EXPECT_EQ(RunEngageSequence(RecordingPlatform(install.ProgramFolder(), calls), ServerSetup{{}, {"Assimilation"}}),
              EngageOutcome::Launched);
    EXPECT_EQ(ReadAll(install.Script()), DefaultScript());
    const auto report = WaitForStandInReport(install.report);
    ASSERT_TRUE(report) << "the stand-in game did not report within 20 s";
    EXPECT_TRUE(SameFolder(report->exe, install.GameFolder() + "stvoyHM.exe")) << report->exe;
    EXPECT_TRUE(SameFolder(report->cwd, install.GameFolder())) << report->cwd;
    EXPECT_EQ(report->cmdline, kListenServerCommandLine);
    RemoveWhenFree(install.game / "game" / "stvoyHM.exe");
}

TEST(Engage, AnUnsetGameFolderStopsBeforeWritingAnything) {
    Installation install;
    WriteAll(install.program / "path.ini", "\r\n\r\n");
    // What a script path relative to the current folder would hit.
    fs::create_directories(install.root.path() / "current" / "BaseEF");
    fs::current_path(install.root.path() / "current");
    std::vector<std::string> calls;
    EXPECT_EQ(RunEngageSequence(RecordingPlatform(install.ProgramFolder(), calls), ServerSetup{{}, {"Assimilation"}}),
              EngageOutcome::Failed);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0],
              "message: No game folder is recorded in\n" + install.ProgramFolder() +
                  "\\path.ini\n\nNothing was written and the server was not started. Vexlar will close now; start "
                  "it again to choose the game folder.");
    EXPECT_EQ(calls[1], "close, exit code 1");
    EXPECT_FALSE(fs::exists(install.root.path() / "current" / "BaseEF" / "vexlar.cfg"));
    EXPECT_FALSE(fs::exists(install.Script()));
    EXPECT_EQ(ReadAll(install.program / "path.ini"), "\r\n\r\n");
    EXPECT_FALSE(fs::exists(install.report));
}

// The real Windows platform: path.ini beside this test program, real message
// boxes and CloseAllWindows.
class PathIniBesideProgram {
public:
    explicit PathIniBesideProgram(const std::string& content)
        : file_(fs::path(Widen(ProgramFolder())) / "path.ini") {
        WriteAll(file_, content);
    }
    ~PathIniBesideProgram() {
        std::error_code ignored;
        fs::remove(file_, ignored);
    }

private:
    fs::path file_;
};

// A top-level window of a class of this program, as the main window is.
HWND CreateOwnerWindow() {
    static const ATOM registered = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"VexlarTestEngageOwner";
        return RegisterClassExW(&cls);
    }();
    EXPECT_NE(registered, 0);
    return CreateWindowExW(0, L"VexlarTestEngageOwner", L"Engage owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A hidden top-level window of a system class on this thread, like the helper
// windows that input methods, text services or COM keep there.
HWND CreateSystemHelperWindow() {
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Takes a WM_QUIT off this thread's queue, if one is there: its exit code.
std::optional<WPARAM> QuitPosted() {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return std::nullopt;
    return msg.wParam;
}

// Answers the next "Vexlar" message box of this process with OK and keeps its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() : thread_([this] { Run(); }) {}
    ~MessageBoxAnswerer() { Stop(); }
    std::string Text() {
        Stop();
        return text_;
    }

private:
    void Run() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            HWND box = FindWindowW(L"#32770", L"Vexlar");
            if (box && IsWindowVisible(box)) {
                wchar_t text[1024] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 1024);  // the message box's text control
                text_ = Narrow(text);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::atomic<bool> stop_{false};
    std::string text_;
    std::thread thread_;
};

TEST(Engage, TheWindowsPlatformLaunchesAndClosesEveryWindow) {
    Installation install;
    PathIniBesideProgram record(install.GameFolder() + "\r\n");
    HWND owner = CreateOwnerWindow();
    HWND other = CreateOwnerWindow();
    HWND owned = CreateWindowExW(0, L"STATIC", L"Owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, owner, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    HWND helper = CreateSystemHelperWindow();
    ASSERT_TRUE(owner && other && owned && helper);
    QuitPosted();

    const ServerSetup setup{Settings(ServerKind::Dedicated), {"Assimilation"}};
    EXPECT_EQ(Engage(owner, setup, AssembleServerScript(setup, StockMapList())), EngageOutcome::Launched);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(other));
    EXPECT_FALSE(IsWindow(owned)) << "a box owned by a window of the program closes with it";
    EXPECT_TRUE(IsWindow(helper)) << "a window that is not the program's is left alone";
    EXPECT_EQ(QuitPosted(), WPARAM{0}) << "the program's message loop is told to end, with success";
    DestroyWindow(helper);
    EXPECT_EQ(ReadAll(install.Script()), DefaultScript());
    const auto report = WaitForStandInReport(install.report);
    ASSERT_TRUE(report) << "the stand-in game did not report within 20 s";
    EXPECT_EQ(report->cmdline, kDedicatedServerCommandLine);
    EXPECT_TRUE(SameFolder(report->exe, install.GameFolder() + "stvoyHM.exe")) << report->exe;
}

// ENGAGE! through the Windows platform with `record` as path.ini's line. The
// failure report comes in a "Vexlar" message box (answered here, its text
// returned); every window is then closed and nothing is started.
std::string FailureReport(const Installation& install, const std::string& record) {
    PathIniBesideProgram pathIni(record + "\r\n");
    HWND owner = CreateOwnerWindow();
    EXPECT_TRUE(owner);
    QuitPosted();

    MessageBoxAnswerer answerer;
    const ServerSetup setup{{}, {"Assimilation"}};
    EXPECT_EQ(Engage(owner, setup, AssembleServerScript(setup, StockMapList())), EngageOutcome::Failed);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(QuitPosted(), WPARAM{kEngageFailedExitCode}) << "the program ends with a failure exit code";
    EXPECT_FALSE(fs::exists(install.report)) << "nothing is started";
    return answerer.Text();
}

TEST(Engage, TheWindowsPlatformReportsAFailureInAVexlarMessageBox) {
    Installation install;
    fs::remove_all(install.game / "BaseEF");
    const std::string text = FailureReport(install, install.GameFolder());
    EXPECT_NE(text.find(ErrorText(ERROR_PATH_NOT_FOUND)), std::string::npos) << text;
    EXPECT_NE(text.find(install.GameFolder() + "BaseEF\\vexlar.cfg"), std::string::npos) << text;
}

// Odd bytes in path.ini: a NUL in its line is a bad file name. The message box
// shows the whole report, the error's number and description included, and
// nothing is written under the shorter path before the NUL.
TEST(Engage, ANulByteInPathIniIsReportedInFullAndWritesNothing) {
    Installation install;
    const std::string line = install.GameFolder() + "BaseEF\\vexlar.cfg" + std::string(1, '\0') + "\\";
    const std::string text = FailureReport(install, line);
    EXPECT_NE(text.find(ErrorText(ERROR_INVALID_NAME)), std::string::npos) << text;
    EXPECT_NE(text.find(install.GameFolder() + "BaseEF\\vexlar.cfg\xEF\xBF\xBD\\BaseEF"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(install.Script())) << "nothing is written";
}

}  // namespace
