#pragma once
// The server window: a started dedicated server, watched. It shows the
// server's address, its state, the level and the players it reports, how
// long it has been up and how often it was restarted; it starts the game
// again when it falls, and Restart and Stop are the host's. With a console
// password the host also runs the server from it, through the game's remote
// console: any console command and its replies, Kick, a message to every
// player, the level, restarts and stops with a warning first, and a restart
// at a set time each day.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "launch/server_process_win32.h"
#include "watch/server_watch.h"

inline constexpr wchar_t kServerWindowClass[] = L"VexlarServerWindow";

// The server as it was started, for watching it and starting it again.
struct WatchedServer {
    std::string title;            // the server name as set (UTF-8, colour codes and all)
    std::string port;             // the port it listens on, "27960" by default
    std::string consolePassword;  // for the remote console, in the system's code page; empty: Stop ends the process
    std::string gameFolder;       // where it was started ...
    std::string commandLine;      // ... and how
    std::vector<std::string> levels;   // map file names for Change Level: the rotation's, then the others
    std::optional<int> dailyRestart;   // the minute of the day (local time) of the daily restart, if any
    // Told why (ENGAGE!'s own report) when the window starts the game itself and it cannot
    // start; the window then closes.
    std::function<void(const std::string& report)> startFailed;
};

// Local time in minutes (days * 1440 + the minute of the day), for the daily
// restart: the system's clock, or one the tests advance.
using LocalMinutesClock = std::function<long long()>;

// The window's caption: "Vexlar: " and the server name without its colour codes.
std::wstring ServerWindowCaption(const std::string& title);

// Opens and shows the server window, watching `process`, just started as
// `server` says. nullptr when the window cannot be made (the process then
// runs on, unwatched). Without a process, the window starts the game itself
// once it is up, so that the game's own start-up does not slow the window's.
HWND OpenServerWindow(HINSTANCE instance, const WatchedServer& server, std::optional<ServerProcess> process,
                      const WatchTimes& times = {}, LocalMinutesClock localMinutes = {});

// The control ID of a named control of the server window, or 0.
int ServerWindowControlId(std::string_view name);

// What closing the window asks.
inline constexpr char kCloseServerWindowQuestion[] =
    "Stop the server before this window closes?\n\n"
    "Yes stops it. No leaves it running, unwatched.";
