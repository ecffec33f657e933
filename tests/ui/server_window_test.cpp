// The server window in this process, watching the tests' stand-in game over
// real UDP on 127.0.0.1, with short periods: each state, the players, restarts
// after an end and after silence, the restart limit, Stop with and without a
// console password, closing, and hostile replies on the port.
#include "ui/server_window.h"
#include "ui/server_window_layout.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <winsock2.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include "support/replaced.h"
#include "support/default_script.h"
#include "support/status_replies.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"
#include "platform/message_loop.h"
#include "platform/program_folder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Short periods, so that silence and stops take seconds, not half a minute.
constexpr WatchTimes kShortTimes{.queryPeriod = 300ms, .silenceLimit = 3s, .stopGrace = 1s, .restartLimit = 5,
                                 .restartWindow = 60s};

// A game folder holding the stand-in game, which runs on as a server, and a
// server window watching it on `port`.
class ServerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game_ = games_.path() / "Elite Force";
        fs::create_directories(game_ / "BaseEF");
        fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game_ / "stvoyHM.exe");
        report_ = games_.path() / "stand-in-report.txt";
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", report_.c_str());
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", L"1");
        log_ = fs::path(ProgramFolder()) / "vexlar.log";
        // With no log yet, the start is 0, so the whole log written later counts as this test's.
        logStart_ = fs::exists(log_) ? fs::file_size(log_) : 0;
    }

    void TearDown() override {
        if (window_ && IsWindow(window_)) DestroyWindow(window_);
        DrainMessages();
        // A stand-in still running ends when told, and lets go of its file.
        WriteAll(game_ / "stand-in-end", "");
        RemoveWhenFree(game_ / "stvoyHM.exe");
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", nullptr);
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr);
    }

    // Writes the script, starts the stand-in on it and opens the window.
    // `scriptPassword` is the server's own console password, `password` the
    // window's (the same unless the test says otherwise).
    void Open(const std::string& password = "", int port = 27981, WatchTimes times = kShortTimes,
              std::optional<std::string> scriptPassword = std::nullopt, std::optional<int> dailyRestart = std::nullopt,
              LocalMinutesClock clock = {}) {
        // The title in the script carries colour codes. The window's caption is expected as
        // "Vexlar: Night Shift", with the codes gone.
        std::string script = Replaced(DefaultScript(), "\"Vexlar Server\"", "\"^1Night ^7Shift\"");
        // The game's password comes from scriptPassword when it is given, otherwise from the
        // window's password. So Open("wrong", port, times, "s3cret") makes the game and the window
        // disagree.
        script = Replaced(script, "seta rconpassword \"\"",
                          "seta rconpassword \"" + scriptPassword.value_or(password) + "\"");
        // A game with a modification, which the server reports in its server info.
        script = Replaced(script, "set g_gametype 2\r\n", "set g_gametype 4\r\nset g_pModDisintegration 1\r\n");
        // Written under BaseEF as vexlar.cfg, the name the command line below runs with +exec.
        WriteAll(game_ / "BaseEF" / "vexlar.cfg", script);
        port_ = port;
        // The level list is kept in this order. The Levels box later picks index 1 and the game is
        // expected to obey "map hm_voy1".
        WatchedServer server{"^1Night ^7Shift", std::to_string(port), password, PathText(game_) + "\\",
                             "stvoyHM.exe +set dedicated 1 +set net_port " + std::to_string(port) + " +exec vexlar.cfg",
                             {"hm_borg1", "hm_voy1", "ctf_voy2"}, dailyRestart, {}};
        SystemError error;
        // The test starts the process itself and then moves it into the window, which from then on
        // watches it with the given times and clock.
        std::optional<ServerProcess> process = ServerProcess::Start(server.gameFolder, server.commandLine, error);
        ASSERT_TRUE(process) << error.description;
        window_ = OpenServerWindow(GetModuleHandleW(nullptr), server, std::move(*process), times, std::move(clock));
        ASSERT_NE(window_, nullptr);
    }
    // The console commands the stand-in has obeyed, one a line.
    std::string Obeyed() const { return ReadAll(game_ / "stand-in-rcon.txt"); }
    // Both the file and the line are framed by newlines, so only a whole line matches. "map" does
    // not match "map hm_voy1", and the last line must end with a newline to count.
    bool ObeyedLine(const std::string& line) {
        return PumpUntil([&] { return ("\n" + Obeyed()).find("\n" + line + "\n") != std::string::npos; }, 10s);
    }
    std::string Replies() const { return Shown("Replies"); }
    // Setting both mask and state to selected and focused makes the row the list's current one, as
    // a click would.
    void SelectRow(int row) {
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(Control("PlayerList"), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    // Controls are found by the layout's name-to-id mapping, so a name missing from the table
    // gives no window.
    HWND Control(const char* name) const { return GetDlgItem(window_, ServerWindowControlId(name)); }
    std::string Shown(const char* name) const { return WindowText(Control(name)); }
    // Pumps messages until the named control shows exactly `text` or the timeout passes. A
    // destroyed window never matches. A failure quotes what was shown and the log since SetUp.
    testing::AssertionResult Shows(const char* name, const std::string& text,
                                   std::chrono::milliseconds timeout = 20s) {
        if (PumpUntil([&] { return IsWindow(window_) && Shown(name) == text; }, timeout))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << name << " shows \"" << Shown(name) << "\", not \"" << text
                                           << "\"; the log:\n" << LogSinceSetUp();
    }
    // The stand-in has (re)started: its report is there; it is removed for the next start.
    bool Started() {
        const bool started = PumpUntil([&] { return fs::exists(report_); });
        RemoveWhenFree(report_);
        return started;
    }
    // When the log is no longer than at SetUp, nothing new was written and the result is empty.
    std::string LogSinceSetUp() const {
        const std::string log = ReadAll(log_);
        return log.size() > logStart_ ? log.substr(logStart_) : std::string();
    }
    // Reads one cell through a 128-character wide buffer. At most 3 UTF-8 bytes per UTF-16 unit
    // gives 384 bytes, within the 512-byte buffer.
    std::string Cell(int row, int column) const {
        wchar_t text[128] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(Control("PlayerList"), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        char utf8[512] = {};
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
        return utf8;
    }
    int Rows() const { return static_cast<int>(SendMessageW(Control("PlayerList"), LVM_GETITEMCOUNT, 0, 0)); }

    // Owns the temporary folder that holds the game folder for the test's lifetime.
    TempFolder games_;
    fs::path game_;
    fs::path report_;
    fs::path log_;
    std::uintmax_t logStart_ = 0;
    int port_ = 0;
    // Null until Open succeeds. TearDown checks IsWindow because a test may already have destroyed
    // it.
    HWND window_ = nullptr;
};

TEST_F(ServerWindowTest, ShowsTheServerItsLevelAndItsPlayersAsTheyChange) {
    // Each line gives two numbers and a name. The name's colour code "^4" is expected to be gone
    // in the list, and the numbers show in columns 1 and 2 in file order.
    WriteAll(game_ / "stand-in-players.txt", "12 48 ^4Munro\n-3 112 Seven of Nine\n");
    Open();
    EXPECT_EQ(WindowText(window_), "Vexlar: Night Shift");
    EXPECT_EQ(Shown("Address"), "127.0.0.1:27981");
    ASSERT_TRUE(Shows("State", "Up")) << Shown("State");
    EXPECT_EQ(Shown("Level"), "hm_borg1");
    // Follows from Open's script: game type 4 and the added disintegration setting.
    EXPECT_EQ(Shown("Game"), "Capture The Flag, Disintegration");
    EXPECT_EQ(Shown("PlayerCount"), "2 of 8 players");
    EXPECT_EQ(Shown("Restarts"), "0");
    // Given 3 s so that one second of up time has surely passed.
    EXPECT_TRUE(Shows("UpTime", "0:00:01", 3s)) << Shown("UpTime");
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), "Munro");
    EXPECT_EQ(Cell(0, 1), "12");
    EXPECT_EQ(Cell(0, 2), "48");
    EXPECT_EQ(Cell(1, 0), "Seven of Nine");
    EXPECT_EQ(Cell(1, 1), "-3");

    // The window re-reads the players on its next query, so the list shrinks to one row without
    // reopening.
    WriteAll(game_ / "stand-in-players.txt", "13 50 Munro\n");
    ASSERT_TRUE(Shows("PlayerCount", "1 of 8 players"));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 1), "13");

    // The columns and the keyboard: the list, Restart, Stop and the Replies are the window's stops of the Tab
    // key that are on.
    HWND header = reinterpret_cast<HWND>(SendMessageW(Control("PlayerList"), LVM_GETHEADER, 0, 0));
    // Three columns: the name and the two numbers checked above.
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    std::vector<std::string> stops;
    // Children are walked in window order and only enabled tab stops are kept. The player list and
    // the Replies box carry no text, hence the two empty strings. The console's controls drop out
    // because they are disabled.
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(child))
            stops.push_back(WindowText(child));
    EXPECT_EQ(stops, (std::vector<std::string>{"", "&Restart", "&Stop", ""}))
        << "without a console password the console's controls are off";
    EXPECT_EQ(Shown("ConsoleNote"), "Set a Console Password to run the server from here");
    for (const char* name : {"Command", "Send", "Message", "Say", "Levels", "Go", "NextLevel", "RestartLevel",
                             "WarnFirst", "Kick"})
        EXPECT_FALSE(IsWindowEnabled(Control(name))) << name;

    // A DPI change: the client area and every control follow the table at the new DPI.
    for (const UINT dpi : {144u, 96u}) {
        RECT suggested{0, 0, 800, 800};
        SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        RECT client{};
        GetClientRect(window_, &client);
        EXPECT_EQ(client.right, TwipsToPixels(kServerWindowClientWidth, dpi)) << dpi;
        EXPECT_EQ(client.bottom, TwipsToPixels(kServerWindowClientHeight, dpi)) << dpi;
        const ControlSpec& list = *ServerWindowTable().Find("PlayerList");
        RECT placed{};
        GetWindowRect(Control("PlayerList"), &placed);
        // Converts the list's screen rectangle into the window's client coordinates before
        // comparing it with the table's twips.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, TwipsToPixels(list.left, dpi)) << dpi;
        EXPECT_EQ(placed.right, TwipsToPixels(list.left, dpi) + TwipsToPixels(list.width, dpi)) << dpi;
    }
}

// kShortTimes makes this take seconds. After an end the restart count becomes 1. Silence turns the
// state to "Not answering", and after the 3 s silence limit to "Restarting", which makes 2.
TEST_F(ServerWindowTest, StartsTheGameAgainAfterItsEndAndAfterItsSilence) {
    Open();
    ASSERT_TRUE(Started());
    ASSERT_TRUE(Shows("State", "Up"));

    WriteAll(game_ / "stand-in-end", "");
    ASSERT_TRUE(Started()) << "started again after its end";
    EXPECT_EQ(Shown("Restarts"), "1");
    ASSERT_TRUE(Shows("State", "Up"));

    WriteAll(game_ / "stand-in-silent", "");
    ASSERT_TRUE(Shows("State", "Not answering"));
    // 5 s covers the 3 s silence limit plus a query period.
    ASSERT_TRUE(Shows("State", "Restarting", 5s));
    // Removing the marker lets the next start answer again, so the count stays at 2.
    fs::remove(game_ / "stand-in-silent");
    ASSERT_TRUE(Started()) << "started again after its silence";
    ASSERT_TRUE(Shows("State", "Up"));
    EXPECT_EQ(Shown("Restarts"), "2");

    const std::string log = LogSinceSetUp();
    for (const char* line : {"127.0.0.1:27981: the server was started; watching it",
                             "127.0.0.1:27981: the server answers: level hm_borg1, 0 of 8 players",
                             "127.0.0.1:27981: the server's process ended (exit code 3); starting it again",
                             "127.0.0.1:27981: the server was started again after its end (restart 1)",
                             "127.0.0.1:27981: the server did not answer a status query",
                             "127.0.0.1:27981: no answer to status queries for 3 s; ending the server's process",
                             "127.0.0.1:27981: the server was started again after its silence (restart 2)"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;
}

// Each start ends at once, so five restarts fall within kShortTimes' 60 s window and watching
// stops. The note reports 5 restarts within 1 minute.
TEST_F(ServerWindowTest, StopsRestartingAfterFiveRestartsAndSaysSo) {
    SetEnvironmentVariableW(L"VEXLAR_STAND_IN_SERVES", nullptr);  // every start ends at once
    Open();
    ASSERT_TRUE(Shows("State", "Stopped"));
    EXPECT_EQ(Shown("Restarts"), "5");
    EXPECT_EQ(Shown("Note"), "The server fell again after 5 restarts within 1 minute; Vexlar no longer restarts it.");
    EXPECT_FALSE(IsWindowEnabled(Control("Stop")));
    EXPECT_NE(LogSinceSetUp().find("Vexlar no longer restarts it."), std::string::npos);
}

// Three cases on ports 27982, 27983 and 27984 in turn, matching the log lines checked afterwards.
// The quit file appears only when the game obeyed rcon quit.
TEST_F(ServerWindowTest, StopUsesTheConsolePasswordAndEndsTheProcessWhenThatDoesNotDo) {
    const struct {
        const char* name;
        std::string password;
        bool silent;
        bool quitByRcon;
    } cases[] = {
        {"with a console password", "s3cret word", false, true},
        {"without one", "", false, false},
        {"with one, but the server does not answer", "s3cret word", true, false},
    };
    int port = 27982;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.password, port++);
        ASSERT_TRUE(Started());
        ASSERT_TRUE(Shows("State", "Up"));
        if (c.silent) WriteAll(game_ / "stand-in-silent", "");
        Click(Control("Stop"));
        ASSERT_TRUE(Shows("State", "Stopped", 5s));
        EXPECT_EQ(fs::exists(game_ / "stand-in-quit.txt"), c.quitByRcon);
        // Succeeding within 2 s shows the executable is no longer held by a running process.
        EXPECT_TRUE(RemoveWhenFree(game_ / "stvoyHM.exe", 2s)) << "the process is gone";
        EXPECT_FALSE(fs::exists(report_)) << "and not started again";
        EXPECT_EQ(Shown("Restarts"), "0");
        // The executable is copied back and the markers cleared, so the next case starts from a
        // state like SetUp's. The old window is destroyed before Open replaces window_.
        fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game_ / "stvoyHM.exe");
        fs::remove(game_ / "stand-in-quit.txt");
        fs::remove(game_ / "stand-in-silent");
        DestroyWindow(window_);
    }
    const std::string log = LogSinceSetUp();
    EXPECT_NE(log.find("27982: Stop: asked the server to quit (rcon quit)"), std::string::npos) << log;
    EXPECT_NE(log.find("27983: Stop: no console password; ending the server's process"), std::string::npos) << log;
    EXPECT_NE(log.find("27984: the server did not quit within 1 s; ending its process"), std::string::npos) << log;
    // Searching for "s3cret" also covers "s3cret word".
    EXPECT_EQ(log.find("s3cret"), std::string::npos) << "the console password is never logged";
}

// With a console password, Restart stops the game by rcon quit and starts it again, counting one
// restart.
TEST_F(ServerWindowTest, RestartStopsAndStartsTheServer) {
    Open("s3cret");
    ASSERT_TRUE(Started());
    ASSERT_TRUE(Shows("State", "Up"));
    Click(Control("Restart"));
    ASSERT_TRUE(Started());
    EXPECT_TRUE(fs::exists(game_ / "stand-in-quit.txt")) << "stopped by rcon first";
    ASSERT_TRUE(Shows("State", "Up"));
    EXPECT_EQ(Shown("Restarts"), "1");
}

// WM_CLOSE opens a question box and SendMessageW does not return until it closes, so the box is
// answered from another thread. IDNO leaves the server running and IDYES stops it.
TEST_F(ServerWindowTest, ClosingAsksWhetherTheServerStopsOrRunsOnUnwatched) {
    Open("", 27985);
    ASSERT_TRUE(Started());
    std::thread no = AnswerVexlarBox(IDNO);
    SendMessageW(window_, WM_CLOSE, 0, 0);
    no.join();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window_); }));
    // Failing to remove the executable within 1 s shows the process still holds it.
    EXPECT_FALSE(RemoveWhenFree(game_ / "stvoyHM.exe", 1s)) << "the server runs on";
    EXPECT_NE(LogSinceSetUp().find("the window closed; the server runs on, unwatched"), std::string::npos);
    WriteAll(game_ / "stand-in-end", "");
    ASSERT_TRUE(RemoveWhenFree(game_ / "stvoyHM.exe"));
    fs::remove(game_ / "stand-in-end");

    fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game_ / "stvoyHM.exe");
    Open("", 27986);
    ASSERT_TRUE(Started());
    std::thread yes = AnswerVexlarBox(IDYES);
    SendMessageW(window_, WM_CLOSE, 0, 0);
    yes.join();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window_); }));
    EXPECT_TRUE(RemoveWhenFree(game_ / "stvoyHM.exe", 2s)) << "the server was stopped";
}

// Another program holds the port: whatever it sends back, and a good reply
// from another port, is no answer; only the game's own reply from the port is.
// (Wine binds no loopback address but 127.0.0.1, so a sender of another
// address cannot be made here; the same check of the sender refuses it.)
TEST_F(ServerWindowTest, HostileRepliesAndRepliesFromAnotherPortAreNoAnswer) {
    // Winsock must be started before sockets can be made in this process.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // Binds a UDP socket to an address and port; port 0 lets the system choose any free one.
    auto bound = [](const char* address, unsigned short port) {
        SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = inet_addr(address);
        at.sin_port = htons(port);
        EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0) << address << ":" << port;
        return s;
    };
    constexpr unsigned short kPort = 27987;
    // Holds the watched port before Open, so the window's status queries reach this test's thread.
    SOCKET taken = bound("127.0.0.1", kPort);
    SOCKET otherPort = bound("127.0.0.1", 0);
    std::vector<std::pair<SOCKET, std::string>> replies;
    for (const HostileReply& hostile : HostileStatusReplies()) replies.emplace_back(taken, hostile.bytes);
    replies.emplace_back(otherPort, kGameStatusReply);
    std::atomic<std::size_t> answered{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> answerWell{false};
    // Each query gets the next reply; once all are sent, none until answerWell, then the game's own from the port.
    std::thread server([&] {
        while (!stop) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(taken, &readable);
            timeval wait{0, 50000};
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
            char buffer[64];
            sockaddr_in from{};
            int size = sizeof from;
            if (recvfrom(taken, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size) <= 0) continue;
            // With N hostile replies, replies holds N+1 entries. Queries 0 to N-1 get the hostile
            // bytes from the port, query N gets the good reply from the other port, and later
            // queries get nothing until answerWell.
            const std::size_t next = answered;
            if (next >= replies.size() && !answerWell) continue;
            const auto& [socket, bytes] = next < replies.size() ? replies[next] : std::make_pair(taken, kGameStatusReply);
            sendto(socket, bytes.data(), static_cast<int>(bytes.size()), 0, reinterpret_cast<sockaddr*>(&from), size);
            ++answered;
        }
    });
    // Queries every 100 ms get through the replies quickly, and a 60 s silence limit keeps the
    // unanswered queries from setting off a restart during the test.
    WatchTimes patient = kShortTimes;
    patient.queryPeriod = 100ms;
    patient.silenceLimit = 60s;
    Open("", kPort, patient);
    // On each pump the state must still be "Starting" with no rows. The wait ends once every reply
    // has been sent, or early when an expectation has already failed.
    EXPECT_TRUE(PumpUntil([&] {
        EXPECT_EQ(Shown("State"), "Starting") << "reply " << answered;
        EXPECT_EQ(Rows(), 0);
        return answered >= replies.size() || HasFailure();
    }));
    answerWell = true;
    EXPECT_TRUE(Shows("State", "Up")) << "the game's own reply is taken";
    // The count comes from the game's own reply, taken only once it arrives from the watched port.
    EXPECT_EQ(Shown("PlayerCount"), "3 of 8 players");
    stop = true;
    server.join();
    closesocket(taken);
    closesocket(otherPort);
}

// The remote console through the stand-in: a command's reply in parts, the
// game's refusal of a wrong password, and no answer.
TEST_F(ServerWindowTest, SendShowsTheRepliesAndTheGamesRefusalOrThatNoneCame) {
    // Numbered lines, each with a colour code, until the reply reaches 2500 characters, then a
    // closing line. Waiting for that line means every part has been shown.
    std::string longReply;
    for (int i = 0; longReply.size() < 2500; ++i) longReply += "^3cvar" + std::to_string(i) + " \"value\"\n";
    WriteAll(game_ / "stand-in-rcon-reply.txt", longReply + "end of the list\n");
    Open("s3cret", 27971);
    ASSERT_TRUE(Shows("State", "Up"));
    EXPECT_EQ(Shown("ConsoleNote"), "");
    ASSERT_TRUE(IsWindowEnabled(Control("Send")));
    SetText(Control("Command"), "cvarlist");
    // Focus sits in the command field, as it would when a user presses Enter there.
    SetFocus(Control("Command"));
    SendMessageW(window_, WM_COMMAND, IDOK, 0);  // Enter in the field sends
    ASSERT_TRUE(ObeyedLine("cvarlist")) << Obeyed();
    ASSERT_TRUE(PumpUntil([&] { return Replies().find("end of the list") != std::string::npos; }, 5s)) << Replies();
    const std::string replies = Replies();
    // std::regex's ^ matches only at the start of the text, so the echoed command with its
    // hh:mm:ss stamp and two spaces must be the first thing shown, ended by \r\n.
    EXPECT_TRUE(std::regex_search(replies, std::regex("^\\d\\d:\\d\\d:\\d\\d  cvarlist\r\n"))) << replies;
    // "^3cvar0" is expected as "cvar0", and no caret may survive anywhere.
    EXPECT_NE(replies.find("cvar0 \"value\"\r\ncvar1"), std::string::npos) << "colour codes are gone";
    EXPECT_EQ(replies.find('^'), std::string::npos);
    // The field is emptied once the command is sent.
    EXPECT_EQ(Shown("Command"), "");
    DestroyWindow(window_);  // the server runs on, unwatched, until it is told to end
    WriteAll(game_ / "stand-in-end", "");
    ASSERT_TRUE(RemoveWhenFree(game_ / "stvoyHM.exe"));
    fs::remove(game_ / "stand-in-end");
    fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game_ / "stvoyHM.exe");

    // A window with a wrong password: the game's own refusal is shown.
    Open("wrong", 27972, kShortTimes, "s3cret");
    ASSERT_TRUE(Shows("State", "Up"));
    SetText(Control("Command"), "status");
    Click(Control("Send"));
    EXPECT_TRUE(PumpUntil([&] { return Replies().find("Bad rconpassword.") != std::string::npos; }, 5s)) << Replies();
    EXPECT_EQ(Obeyed().find("status"), std::string::npos);

    // No answer at all: said after a few seconds.
    WriteAll(game_ / "stand-in-silent", "");
    SetText(Control("Command"), "status");
    Click(Control("Send"));
    EXPECT_TRUE(PumpUntil([&] { return Replies().find("status: no answer from the server within a few seconds.") !=
                                       std::string::npos; }, 8s)) << Replies();
    fs::remove(game_ / "stand-in-silent");
    const std::string log = LogSinceSetUp();
    EXPECT_NE(log.find("127.0.0.1:27971: Send: cvarlist"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cret"), std::string::npos) << "the console password is never logged";
}

// Kick by the slot of the game's own status, whatever the names.
TEST_F(ServerWindowTest, KickSendsTheSlotOfTheSelectedPlayerAndNobodyForOneWhoLeft) {
    // Slots 0 to 6; slots 2 and 5 are free.
    WriteAll(game_ / "stand-in-players.txt",
             "3 40 Bob\n1 20 ^1Red^7Shirt\n-\n5 30 Bob\n0 10 \"Q\" the one\n-\n2 25 Seven of Nine\n");
    Open("s3cret", 27973);
    ASSERT_TRUE(Shows("PlayerCount", "5 of 8 players"));
    const struct {
        int row;
        const char* name;
        const char* command;
    } cases[] = {
        {2, "Bob", "clientkick 3"},  // the second Bob
        {0, "Bob", "clientkick 0"},
        {1, "RedShirt", "clientkick 1"},
        {3, "\"Q\" the one", "clientkick 4"},
        {4, "Seven of Nine", "clientkick 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rcon file is cleared for each case. The expected contents show one status command
        // before the kick, so the slot is checked against the game's current list.
        fs::remove(game_ / "stand-in-rcon.txt");
        SelectRow(c.row);
        std::string question;
        std::thread yes = AnswerVexlarBox(IDYES, [&](const std::string& text) { question = text; });
        Click(Control("Kick"));
        yes.join();
        // The name appears without colour codes, between curly quotes U+201C and U+201D.
        EXPECT_EQ(question, std::string("Kick \u201C") + c.name + "\u201D from the server?");
        ASSERT_TRUE(ObeyedLine(c.command)) << Obeyed() << Replies();
        EXPECT_EQ(Obeyed(), std::string("status\n") + c.command + "\n") << "nobody else";
    }

    // The selected player leaves while the question is open: nobody is kicked.
    fs::remove(game_ / "stand-in-rcon.txt");
    // While the question is open, the answer's callback rewrites the players without Seven of
    // Nine. The status query after Yes then no longer lists that slot, and only "status" reaches
    // the game.
    SelectRow(4);
    std::thread yes = AnswerVexlarBox(IDYES, [&](const std::string&) {
        WriteAll(game_ / "stand-in-players.txt", "3 40 Bob\n1 20 ^1Red^7Shirt\n-\n5 30 Bob\n0 10 \"Q\" the one\n");
    });
    Click(Control("Kick"));
    yes.join();
    ASSERT_TRUE(PumpUntil([&] { return Replies().find("\"Seven of Nine\" is no longer on the server; nobody was kicked.") !=
                                       std::string::npos; }, 8s)) << Replies();
    EXPECT_EQ(Obeyed(), "status\n");
    // The log records the name and the slot, for example the second Bob at slot 3.
    EXPECT_NE(LogSinceSetUp().find("Kick: Bob (slot 3)"), std::string::npos) << LogSinceSetUp();
}

TEST_F(ServerWindowTest, SayRefusesWhatTheConsoleWouldSplitAndLevelsChangeByTheGamesCommands) {
    Open("s3cret", 27974);
    ASSERT_TRUE(Shows("State", "Up"));
    // The three texts hold a semicolon, a double quote and a line break. Each is refused in a box
    // answered with OK and left in the field.
    for (const char* text : {"hi; quit", "say \"x\"", "two\r\nlines"}) {
        SetText(Control("Message"), text);
        std::string refusal;
        std::thread ok = AnswerVexlarBox(IDOK, [&](const std::string& shown) { refusal = shown; });
        Click(Control("Say"));
        ok.join();
        EXPECT_NE(refusal.find("A message cannot hold"), std::string::npos) << text << ": " << refusal;
        EXPECT_EQ(Shown("Message"), text) << "kept for mending";
    }
    SetText(Control("Message"), "Next map in five minutes!");
    Click(Control("Say"));
    ASSERT_TRUE(ObeyedLine("say Next map in five minutes!")) << Obeyed();

    // Index 1 is hm_voy1, second in the list Open passes to the window.
    SendMessageW(Control("Levels"), CB_SETCURSEL, 1, 0);
    Click(Control("Go"));
    Click(Control("NextLevel"));
    Click(Control("RestartLevel"));
    // Waiting for map_restart, the last command, lets the whole file be compared in order.
    ASSERT_TRUE(ObeyedLine("map_restart")) << Obeyed();
    EXPECT_EQ(Obeyed(), "say Next map in five minutes!\nmap hm_voy1\nvstr nextmap\nmap_restart\n")
        << "nothing refused reached the game";
    const std::string log = LogSinceSetUp();
    for (const char* line : {"Say: Next map in five minutes!", "Change Level: map hm_voy1", "Next Level: vstr nextmap",
                             "Restart Level: map_restart"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// WarnFirst with 3 seconds makes Stop say a warning and count down first. Stop stays disabled
// during the countdown, and Cancel clears it.
TEST_F(ServerWindowTest, AWarnedStopSaysSoCountsDownCanBeCancelledThenStops) {
    Open("s3cret", 27975);
    ASSERT_TRUE(Started());
    ASSERT_TRUE(Shows("State", "Up"));
    Click(Control("WarnFirst"));
    SetText(Control("WarnSeconds"), "3");
    Click(Control("Stop"));
    ASSERT_TRUE(ObeyedLine("say Server shutting down in 3 seconds")) << Obeyed();
    EXPECT_TRUE(Shown("Countdown").starts_with("Stopping in ")) << Shown("Countdown");
    EXPECT_FALSE(IsWindowEnabled(Control("Stop")));
    Click(Control("Cancel"));
    EXPECT_EQ(Shown("Countdown"), "");
    // A predicate that is never true simply pumps messages for 4 s, longer than the 3 s countdown
    // would have run.
    PumpUntil([] { return false; }, 4s);
    EXPECT_EQ(Shown("State"), "Up") << "cancelled: the server runs on";
    EXPECT_EQ(Obeyed().find("quit"), std::string::npos);

    // WarnFirst and 3 seconds are still set, so this Stop counts down again and is shown at 1 s
    // before the state becomes Stopped.
    Click(Control("Stop"));
    ASSERT_TRUE(Shows("Countdown", "Stopping in 1 s", 5s));
    ASSERT_TRUE(Shows("State", "Stopped", 8s));
    EXPECT_TRUE(fs::exists(game_ / "stand-in-quit.txt"));
    const std::string log = LogSinceSetUp();
    EXPECT_NE(log.find("Stop: warning the players: Server shutting down in 3 seconds"), std::string::npos) << log;
    EXPECT_NE(log.find("the warned restart or stop was cancelled"), std::string::npos) << log;
}

TEST_F(ServerWindowTest, TheDailyRestartComesAtItsTimeOnTheClock) {
    // 20000 whole days of 1440 minutes, plus 3 × 60 + 59 = 239 minutes, is 03:59 on the clock.
    std::atomic<long long> minutes{20000LL * 1440 + 3 * 60 + 59};  // 03:59
    // A daily restart of 4 × 60 = 240 minutes is 04:00. The clock reads `minutes` by reference, so
    // moving it moves the window's time.
    Open("s3cret", 27976, kShortTimes, std::nullopt, 4 * 60, [&minutes] { return minutes.load(); });
    ASSERT_TRUE(Started());
    ASSERT_TRUE(Shows("State", "Up"));
    EXPECT_EQ(Shown("ConsoleNote"), "Restarted every day at 04:00");
    // A second at 03:59 brings no restart.
    PumpUntil([] { return false; }, 1s);
    EXPECT_EQ(Shown("Restarts"), "0");
    // 240 minutes past the day's start reaches the restart time.
    minutes = 20000LL * 1440 + 4 * 60;  // 04:00
    ASSERT_TRUE(Started()) << "restarted at its time";
    ASSERT_TRUE(Shows("Restarts", "1"));
    EXPECT_TRUE(fs::exists(game_ / "stand-in-quit.txt")) << "stopped by the game's own quit first";
    ASSERT_TRUE(Shows("State", "Up"));
    // Another second still at 04:00 must not restart a second time.
    PumpUntil([] { return false; }, 1s);
    EXPECT_EQ(Shown("Restarts"), "1") << "once a day";
    EXPECT_NE(LogSinceSetUp().find("the daily restart"), std::string::npos);
    // The window is destroyed here because its clock reads `minutes`, which ends with this test.
    DestroyWindow(window_);  // before the clock goes
}

}  // namespace
