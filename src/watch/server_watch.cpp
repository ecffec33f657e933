/*
 * Supervises one game server from outside calls that carry the current time. Tick sends status
 * queries and ends the process after silence or an unmet stop grace. Reply records each parsed
 * status and marks the server Up. A process end or a silence leads to StartAgain, which either
 * starts the game or gives up once the fall budget is spent. Stop and Restart both finish in
 * Ended, which starts the game again if a restart is pending and otherwise settles in Stopped.
 */
#include "watch/server_watch.h"

#include "watch/remote_console.h"

#include <algorithm>
#include <utility>

namespace {

// "30 s", "10 minutes": a period as the log and the window say it.
std::string Duration(WatchTime time) {
    // Whole minutes apply only from one minute up: 120000 gives "2 minutes", 60000 "1 minute",
    // 90000 "90 s", and 1500 "1500 ms".
    const long long ms = time.count();
    if (ms % 60000 == 0 && ms >= 60000)
        return std::to_string(ms / 60000) + (ms == 60000 ? " minute" : " minutes");
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

// Until the server first answers, it is asked every second: a server just
// started answers within a few.
constexpr WatchTime kStartingQueryPeriod{1000};

}  // namespace

std::string_view WatchStateText(WatchState state) {
    switch (state) {
        case WatchState::Starting: return "Starting";
        case WatchState::Up: return "Up";
        case WatchState::NotAnswering: return "Not answering";
        case WatchState::Restarting: return "Restarting";
        case WatchState::Stopped: return "Stopped";
    }
    return "";
}

ServerWatch::ServerWatch(WatchPlatform platform, WatchTimes times, std::string address, std::string consolePassword)
    : platform_(std::move(platform)),
      times_(times),
      address_(std::move(address)),
      consolePassword_(std::move(consolePassword)) {}

void ServerWatch::Log(const std::string& what) const {
    if (platform_.log) platform_.log(address_ + ": " + what);
}

void ServerWatch::Began(WatchTime now, bool serverStarted) {
    start_ = 1;
    running_ = true;
    state_ = WatchState::Starting;
    // Counting silence from the start gives a fresh server the whole silence limit before it is
    // restarted.
    lastAnswer_ = now;
    if (serverStarted) ServerStarted();
    Tick(now);
}

void ServerWatch::ServerStarted() { Log("the server was started; watching it"); }

void ServerWatch::Tick(WatchTime now) {
    if (!running_) return;
    if (stopping_) {
        // While stopping, no queries go out and the silence limit is not checked; only the grace
        // after "rcon quit" counts.
        if (now - stopAsked_ >= times_.stopGrace) {
            Log("the server did not quit within " + Duration(times_.stopGrace) + "; ending its process");
            EndProcess();
            Ended(now);
        }
        return;
    }
    if (now - lastAnswer_ >= times_.silenceLimit) {
        Log("no answer to status queries for " + Duration(times_.silenceLimit) +
            "; ending the server's process to start it again");
        EndProcess();
        StartAgain(now, "after its silence", true);
        return;
    }
    const bool starting = !answeredSinceStart_;
    // Until the first answer, queries go every min(1000 ms, queryPeriod): with the default 5000
    // ms, that is every second until a reply arrives.
    const WatchTime period = starting ? std::min(kStartingQueryPeriod, times_.queryPeriod) : times_.queryPeriod;
    // The first Tick after a start always queries, because queried_ is false.
    if (queried_ && now - lastQuery_ < period) return;
    // A query still unanswered when the next one is due turns Up into NotAnswering; Starting and
    // Restarting are left as they are.
    if (queried_ && queryUnanswered_ && state_ == WatchState::Up) {
        state_ = WatchState::NotAnswering;
        Log("the server did not answer a status query");
    }
    platform_.send(StatusQueryPacket());
    lastQuery_ = now;
    queried_ = true;
    queryUnanswered_ = true;
}

void ServerWatch::Reply(std::string_view bytes, WatchTime now) {
    if (!running_) return;
    std::optional<ServerStatus> status = ParseStatusReply(bytes);
    // Datagrams that do not parse leave lastAnswer_ untouched, so they count toward the silence
    // limit.
    if (!status) return;
    status_ = std::move(status);
    lastAnswer_ = now;
    queryUnanswered_ = false;
    if (!answeredSinceStart_) {
        answeredSinceStart_ = true;
        upSince_ = now;
        Log("the server answers: level " + status_->mapname + ", " + std::to_string(status_->players.size()) + " of " +
            std::to_string(status_->maxPlayers) + " players");
    } else if (state_ == WatchState::NotAnswering) {
        Log("the server answers again");
    }
    // A reply during a stop refreshes the status but leaves the state alone.
    if (!stopping_) state_ = WatchState::Up;
}

void ServerWatch::ProcessEnded(int start, WatchTime now, unsigned long exitCode) {
    // An end carrying an older start number belongs to a process that StartAgain has already
    // replaced.
    if (start != start_ || !running_) return;
    running_ = false;
    // An end during a stop completes the stop, or the pending restart, rather than counting as a
    // fall.
    if (stopping_) return Ended(now);
    Log("the server's process ended (exit code " + std::to_string(exitCode) + "); starting it again");
    StartAgain(now, "after its end", true);
}

void ServerWatch::Stop(WatchTime now) {
    if (!running_ || stopping_) return;
    stopping_ = true;
    // After "quit" is sent, the stop finishes either through ProcessEnded or through Tick once
    // stopGrace has passed.
    if (!consolePassword_.empty()) {
        // The password goes to the server alone, never to the log.
        platform_.send(RemoteCommandPacket(consolePassword_, "quit"));
        stopAsked_ = now;
        Log("Stop: asked the server to quit (rcon quit)");
        return;
    }
    Log("Stop: no console password; ending the server's process");
    EndProcess();
    Ended(now);
}

void ServerWatch::Restart(WatchTime now) {
    // During a stop, a Restart only marks the start that Ended will make.
    if (stopping_) {
        restartAfterStop_ = true;
        return;
    }
    if (!running_) {
        // Stopped, by request or after too many falls: a fresh start and a fresh budget.
        recentFalls_.clear();
        note_.clear();
        Log("Restart: starting the server again");
        StartAgain(now, "", false);
        return;
    }
    Log("Restart: stopping the server to start it again");
    // This is set before Stop, so that Ended, whether it is reached at once or after the process
    // ends, starts the server again.
    restartAfterStop_ = true;
    Stop(now);
}

void ServerWatch::EndProcess() {
    platform_.endServer();
    running_ = false;
}

void ServerWatch::Ended(WatchTime now) {
    stopping_ = false;
    if (restartAfterStop_) {
        restartAfterStop_ = false;
        StartAgain(now, "", false);
        return;
    }
    state_ = WatchState::Stopped;
    status_.reset();
    upSince_.reset();
    Log("the server stopped");
}

void ServerWatch::GiveUp(const std::string& why) {
    state_ = WatchState::Stopped;
    status_.reset();
    upSince_.reset();
    note_ = why;
    Log(why);
}

void ServerWatch::StartAgain(WatchTime now, const std::string& reason, bool counted) {
    if (counted) {
        while (!recentFalls_.empty() && now - recentFalls_.front() >= times_.restartWindow) recentFalls_.pop_front();
        if (static_cast<int>(recentFalls_.size()) >= times_.restartLimit)
            return GiveUp("The server fell again after " + std::to_string(times_.restartLimit) + " restarts within " +
                          Duration(times_.restartWindow) + "; Vexlar no longer restarts it.");
        recentFalls_.push_back(now);
    }
    SystemError error;
    if (!platform_.startServer(error))
        return GiveUp("The game could not be started again: " + SystemErrorText(error));
    // Raising start_ makes ProcessEnded ignore any late report from the replaced process.
    ++start_;
    ++restarts_;
    running_ = true;
    state_ = WatchState::Restarting;
    status_.reset();
    upSince_.reset();
    lastAnswer_ = now;
    answeredSinceStart_ = false;
    queried_ = false;
    queryUnanswered_ = false;
    Log("the server was started again" + (reason.empty() ? std::string() : " " + reason) + " (restart " +
        std::to_string(restarts_) + ")");
    Tick(now);
}
