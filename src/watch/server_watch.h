#pragma once
// Watching a started server: its status asked every few seconds, the game
// started again when its process ends or it stops answering (within a
// budget), and stopped on request: by the game's own "rcon quit" when it has
// a console password, by ending its process when that does not do or there
// is none. Every start, lost answer, restart and stop is logged.
//
// The watcher does nothing by itself: the window calls it with the time at
// every tick, every reply and every end of the game's process, and it acts
// through a small set of system calls. So it runs, with a clock the tests
// advance, on any system.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_error.h"
#include "watch/server_status.h"

// Milliseconds on a steady clock; only differences count.
using WatchTime = std::chrono::milliseconds;

struct WatchTimes {
    WatchTime queryPeriod{5000};      // between status queries
    WatchTime silenceLimit{30000};    // no answer this long: the server is started again
    WatchTime stopGrace{5000};        // after "rcon quit", before the process is ended
    int restartLimit = 5;             // restarts after a fall ...
    WatchTime restartWindow{600000};  // ... within this long, and no more
};

// The system the watcher acts through.
struct WatchPlatform {
    // Starts the game again, as it was started first; false, with the error, when it cannot.
    std::function<bool(SystemError& error)> startServer;
    // Ends the game's process at once, if it still runs, and waits for it to be gone.
    std::function<void()> endServer;
    // Sends one packet to the server's port on the loopback address.
    std::function<void(const std::string& packet)> send;
    // One line for vexlar.log; the writer adds the time.
    std::function<void(const std::string& line)> log;
};

enum class WatchState { Starting, Up, NotAnswering, Restarting, Stopped };

// The state's name as the window shows it.
std::string_view WatchStateText(WatchState state);

class ServerWatch {
public:
    // `address` ("127.0.0.1:27960") names the server in the log.
    ServerWatch(WatchPlatform platform, WatchTimes times, std::string address, std::string consolePassword);

    // The game's process has just been started (by ENGAGE!), or is about to
    // be (by the server window of --watch, once it is up: `serverStarted`
    // false): watching begins. The start is logged when it has happened.
    void Began(WatchTime now, bool serverStarted = true);
    // The game's process, started after Began, has just been started.
    void ServerStarted();
    // Time passes: a query when one is due, a restart after the silence limit,
    // the process ended when "rcon quit" did not end it in time.
    void Tick(WatchTime now);
    // A datagram from the server's address and port. One that is not a status
    // reply counts as no answer.
    void Reply(std::string_view bytes, WatchTime now);
    // The game's process of start number `start` (see start()) has ended. An
    // end of an earlier start, already replaced, is ignored.
    void ProcessEnded(int start, WatchTime now, unsigned long exitCode);

    // Stop: "rcon quit" with a console password, else the process is ended.
    void Stop(WatchTime now);
    // Restart: Stop, then a start once the process has ended. Not counted
    // against the budget of restarts after a fall.
    void Restart(WatchTime now);

    WatchState state() const { return state_; }
    // The last status the server gave since it was last started; nullopt before its first.
    const std::optional<ServerStatus>& status() const { return status_; }
    // Since when the server has answered without a break (for "up for"), or nullopt.
    std::optional<WatchTime> upSince() const { return upSince_; }
    int restarts() const { return restarts_; }
    // The number of the current start (1 for the first).
    int start() const { return start_; }
    // Why watching stopped when it did not stop on request ("" otherwise).
    const std::string& note() const { return note_; }
    // Whether a Stop is under way (the window waits for it before closing).
    bool stopping() const { return stopping_; }
    // Whether the game's process of the current start is running, as far as the watcher knows.
    bool running() const { return running_; }

private:
    void Log(const std::string& what) const;
    void StartAgain(WatchTime now, const std::string& reason, bool counted);
    void Ended(WatchTime now);
    void EndProcess();
    void GiveUp(const std::string& why);

    WatchPlatform platform_;
    WatchTimes times_;
    std::string address_;
    std::string consolePassword_;
    WatchState state_ = WatchState::Stopped;
    std::optional<ServerStatus> status_;
    std::optional<WatchTime> upSince_;
    WatchTime lastAnswer_{0};  // the last answer, or the start when none came since
    bool answeredSinceStart_ = false;
    WatchTime lastQuery_{0};
    bool queryUnanswered_ = false;
    bool queried_ = false;
    bool running_ = false;
    int restarts_ = 0;
    int start_ = 0;
    std::deque<WatchTime> recentFalls_;  // restarts after a fall within the restart window
    bool stopping_ = false;
    bool restartAfterStop_ = false;
    WatchTime stopAsked_{0};
    std::string note_;
};
