// The server window against a real dedicated server of the game's engine
// family: Debian's ioquake3 server with OpenArena's data (the packages
// ioquake3-server and openarena-server, which scripts/setup installs), run on
// 127.0.0.1 on a free port with three bots. Two of them share a name and one
// has colour codes in it. Wine starts a Linux program but gives no handle to
// it, so the window watches the tests' stand-in game in its "real server"
// role: it starts the real server and lives as long as that answers.
#include "ui/server_window.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <winsock2.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/loopback_udp_win32.h"
#include "platform/message_loop.h"
#include "support/stand_in_report.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"
#include "watch/remote_console.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr wchar_t kServerProgram[] = L"Z:\\usr\\lib\\ioquake3\\ioq3ded";
constexpr wchar_t kGameData[] = L"Z:\\usr\\lib\\openarena-server\\baseoa\\pak0.pk3";

// A port of 127.0.0.1 that nothing uses now.
unsigned short FreePort() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at);
    int size = sizeof at;
    getsockname(s, reinterpret_cast<sockaddr*>(&at), &size);
    closesocket(s);
    return ntohs(at.sin_port);
}

// The Linux path of a folder, as Wine maps it.
std::string UnixPath(const fs::path& folder) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    char* path = toUnix(folder.c_str());
    if (!path) return {};
    std::string text = path;
    HeapFree(GetProcessHeap(), 0, path);
    return text;
}

// Sends one console command from outside the window and returns the answer's text.
std::string Console(unsigned short port, const std::string& password, const std::string& command) {
    SystemError error;
    std::optional<LoopbackUdp> socket = LoopbackUdp::Open(port, error);
    if (!socket) return {};
    socket->Send(RemoteCommandPacket(password, command));
    std::string text;
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(25ms);
        while (std::optional<std::string> datagram = socket->Receive(16384))
            if (const std::optional<std::string_view> part = ConsoleReplyText(*datagram)) text += *part;
        if (!text.empty() && i > 20) break;
    }
    return text;
}

class RealServerTest : public testing::Test {
protected:
    void SetUp() override {
        if (GetFileAttributesW(kServerProgram) == INVALID_FILE_ATTRIBUTES ||
            GetFileAttributesW(kGameData) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "No real dedicated server to run: /usr/lib/ioquake3/ioq3ded (Debian's ioquake3-server) "
                            "or OpenArena's data (openarena-server) is missing. scripts/setup installs both.";
        game_ = folder_.path() / "game";
        fs::create_directories(game_ / "BaseEF");
        fs::create_directories(game_ / "baseoa");
        fs::copy_file(fs::path(VEXLAR_STAND_IN_GAME), game_ / "stvoyHM.exe");
        WriteAll(game_ / "BaseEF" / "vexlar.cfg", "seta sv_hostname \"Real Night\"\r\n");
        // The real server's own script, in its home folder.
        WriteAll(game_ / "baseoa" / "vexlar.cfg",
                 "seta sv_hostname \"Real Night\"\nseta rconpassword \"s3cret\"\nseta sv_maxclients 8\n"
                 "set m1 \"map oa_dm1; set nextmap vstr m2\"\nset m2 \"map oa_dm2; set nextmap vstr m1\"\nvstr m1\n"
                 "addbot sarge 1 free 0 Twin\naddbot grism 1 free 0 Twin\naddbot major 1 free 0 ^1Red^7Shirt\n");
        port_ = FreePort();
        const std::string home = UnixPath(game_);
        ASSERT_FALSE(home.empty());
        // Bounded: whatever happens, the server ends within three minutes.
        const std::string real = "Z:\\usr\\bin\\timeout|180 /usr/lib/ioquake3/ioq3ded +set com_basegame baseoa "
                                 "+set fs_basepath /usr/lib/openarena-server +set fs_homepath " + home +
                                 " +set com_protocol 71 +set net_ip 127.0.0.1 +set net_enabled 1";
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REAL_SERVER", fs::path(real).c_str());
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", (folder_.path() / "report.txt").c_str());
    }
    void TearDown() override {
        if (window_ && IsWindow(window_)) DestroyWindow(window_);
        DrainMessages();
        if (port_) Console(port_, "s3cret", "quit");
        WriteAll(game_ / "stand-in-end", "");
        RemoveWhenFree(game_ / "stvoyHM.exe");
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REAL_SERVER", nullptr);
        SetEnvironmentVariableW(L"VEXLAR_STAND_IN_REPORT", nullptr);
    }

    HWND Control(const char* name) const { return GetDlgItem(window_, ServerWindowControlId(name)); }
    std::string Shown(const char* name) const { return WindowText(Control(name)); }
    bool Shows(const char* name, const std::string& text, std::chrono::milliseconds timeout = 20s) {
        return PumpUntil([&] { return Shown(name) == text; }, timeout);
    }
    bool RepliesHold(const std::string& text, std::chrono::milliseconds timeout = 10s) {
        return PumpUntil([&] { return Shown("Replies").find(text) != std::string::npos; }, timeout);
    }
    int Rows() const { return static_cast<int>(SendMessageW(Control("PlayerList"), LVM_GETITEMCOUNT, 0, 0)); }
    void SelectRow(int row) {
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(Control("PlayerList"), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    void Kick(int row, std::function<void(const std::string&)> before = {}) {
        SelectRow(row);
        std::thread yes = AnswerVexlarBox(IDYES, std::move(before));
        Click(Control("Kick"));
        yes.join();
    }

    TempFolder folder_;
    fs::path game_;
    unsigned short port_ = 0;
    HWND window_ = nullptr;
};

TEST_F(RealServerTest, RunsTheRealServerFromTheWindow) {
    const std::string port = std::to_string(port_);
    WatchedServer server{"Real Night", port, "s3cret", PathText(game_) + "\\",
                         "stvoyHM.exe +set dedicated 1 +set net_port " + port + " +exec vexlar.cfg",
                         {"oa_dm1", "oa_dm2"}, std::nullopt, {}};
    SystemError error;
    std::optional<ServerProcess> process = ServerProcess::Start(server.gameFolder, server.commandLine, error);
    ASSERT_TRUE(process) << error.description;
    // The engine answers one address about once a second (after a burst of
    // ten): the window asks every 3 s, leaving room for the console.
    const WatchTimes times{.queryPeriod = 3s, .silenceLimit = 60s, .stopGrace = 10s, .restartLimit = 1,
                           .restartWindow = 600s};
    window_ = OpenServerWindow(GetModuleHandleW(nullptr), server, std::move(*process), times);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(Shows("State", "Up", 60s)) << Shown("State");
    ASSERT_TRUE(Shows("PlayerCount", "3 of 8 players", 30s)) << Shown("PlayerCount");
    EXPECT_EQ(Shown("Level"), "oa_dm1");

    // Send: the game's own answer, in the Replies.
    SetText(Control("Command"), "status");
    Click(Control("Send"));
    ASSERT_TRUE(RepliesHold("map: oa_dm1")) << Shown("Replies");
    EXPECT_TRUE(RepliesHold("Twin")) << Shown("Replies");
    // A wrong password: the game's own refusal.
    EXPECT_TRUE(RefusedForPassword(Console(port_, "wrong", "status")));

    // Kick: the second Twin (slot 1), then the colour-coded name (slot 2).
    Kick(1);
    ASSERT_TRUE(Shows("PlayerCount", "2 of 8 players", 15s)) << Shown("Replies");
    std::string status = Console(port_, "s3cret", "status");
    EXPECT_NE(status.find(" 0     0    0 Twin"), std::string::npos) << status;
    EXPECT_EQ(status.find(" 1     0"), std::string::npos) << "slot 1 was kicked\n" << status;
    Kick(1);
    ASSERT_TRUE(Shows("PlayerCount", "1 of 8 players", 15s)) << Shown("Replies");
    status = Console(port_, "s3cret", "status");
    EXPECT_EQ(status.find("Red"), std::string::npos) << status;
    EXPECT_NE(status.find("Twin"), std::string::npos) << status;
    // A player who leaves while the question is open: nobody is kicked.
    Console(port_, "s3cret", "addbot major 1 free 0 Stays");
    ASSERT_TRUE(Shows("PlayerCount", "2 of 8 players", 15s));
    Kick(0, [this](const std::string&) { Console(port_, "s3cret", "clientkick 0"); });
    EXPECT_TRUE(RepliesHold("\"Twin\" is no longer on the server; nobody was kicked.")) << Shown("Replies");
    EXPECT_NE(Console(port_, "s3cret", "status").find("Stays"), std::string::npos) << "the other one stays";

    // Say, and a refused message that never reaches the game.
    SetText(Control("Message"), "Hello; quit");
    std::thread ok = AnswerVexlarBox(IDOK);
    Click(Control("Say"));
    ok.join();
    SetText(Control("Message"), "Hello from Vexlar");
    Click(Control("Say"));
    EXPECT_TRUE(RepliesHold("console: Hello from Vexlar")) << Shown("Replies");
    EXPECT_EQ(Shown("State"), "Up") << "the refused message did not quit the server";

    // The levels: the rotation's next (m1's nextmap, m2: oa_dm2), a chosen one, the same again.
    Click(Control("NextLevel"));
    EXPECT_TRUE(Shows("Level", "oa_dm2", 30s)) << Shown("Level");
    SendMessageW(Control("Levels"), CB_SETCURSEL, 0, 0);
    Click(Control("Go"));
    EXPECT_TRUE(Shows("Level", "oa_dm1", 30s)) << Shown("Level");
    Click(Control("RestartLevel"));
    EXPECT_TRUE(RepliesHold("map_restart")) << Shown("Replies");
    EXPECT_TRUE(PumpUntil([&] { return Shown("State") == "Up" && Shown("Level") == "oa_dm1"; }, 30s));

    // A warned stop: said, counted down, cancelled; then carried out.
    Click(Control("WarnFirst"));
    SetText(Control("WarnSeconds"), "3");
    Click(Control("Stop"));
    EXPECT_TRUE(RepliesHold("console: Server shutting down in 3 seconds")) << Shown("Replies");
    EXPECT_TRUE(Shown("Countdown").starts_with("Stopping in ")) << Shown("Countdown");
    Click(Control("Cancel"));
    PumpUntil([] { return false; }, 4s);
    EXPECT_EQ(Shown("State"), "Up");
    Click(Control("Stop"));
    ASSERT_TRUE(Shows("State", "Stopped", 30s)) << Shown("State");
    EXPECT_EQ(Console(port_, "s3cret", "status"), "") << "the real server has quit";
}

}  // namespace
