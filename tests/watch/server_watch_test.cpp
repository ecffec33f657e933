// The watcher's states, queries, restarts and stops, with a clock the test
// advances and the system calls noted in order.
#include "watch/server_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/status_replies.h"

namespace {

using namespace std::chrono_literals;

struct Watched {
    std::vector<std::string> calls;  // "start", "end", "send getstatus", "send rcon ..."
    std::vector<std::string> log;
    bool startSucceeds = true;
    WatchTime now{100000};
    // watch is declared after every member the platform callbacks touch, so those exist before
    // watch is built from Platform().
    ServerWatch watch;

    // The password defaults to empty. The stop test without a password shows that this makes Stop
    // end the process at once.
    explicit Watched(std::string password = "")
        : watch(Platform(), WatchTimes{}, "127.0.0.1:27961", std::move(password)) {}

    WatchPlatform Platform() {
        WatchPlatform platform;
        // The callbacks capture this, so a Watched must stay where it was built for as long as
        // watch holds them.
        platform.startServer = [this](SystemError& error) {
            calls.push_back("start");
            // A failed start reports error number 2 through the out parameter and returns false.
            if (!startSucceeds) error = SystemErrorFromNumber(2);
            return startSucceeds;
        };
        platform.endServer = [this] { calls.push_back("end"); };
        // substr(4) drops the four-byte prefix, so the calls read "send getstatus" or "send rcon
        // ...".
        platform.send = [this](const std::string& packet) { calls.push_back("send " + packet.substr(4)); };
        platform.log = [this](const std::string& line) { log.push_back(line); };
        return platform;
    }
    // Time passes in ticks of a quarter second, as the window's timer gives
    // them; a server that is `answering` answers every query at once.
    void Wait(WatchTime time, bool answering = false) {
        // Steps are 250 ms, and the last step is shorter if time does not divide evenly. Only a
        // query sent in that very tick is answered, at that tick's time.
        for (const WatchTime end = now + time; now < end;) {
            now += std::min<WatchTime>(250ms, end - now);
            const std::size_t before = calls.size();
            watch.Tick(now);
            if (answering && calls.size() > before && calls.back() == "send getstatus") Answer();
        }
    }
    void Answer(const std::string& reply = kGameStatusReply) { watch.Reply(reply, now); }
    std::size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
    bool Logged(const std::string& part) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST(ServerWatch, AsksEverySecondUntilTheFirstAnswerThenEveryFiveAndShowsWhatTheServerSays) {
    Watched w;
    w.watch.Began(w.now);
    EXPECT_EQ(w.watch.state(), WatchState::Starting);
    EXPECT_EQ(w.calls, std::vector<std::string>{"send getstatus"});
    w.Wait(3s);
    // Began sends one query at once. While starting, one more goes each second, so 3 s of ticks
    // make 1 + 3 = 4.
    EXPECT_EQ(w.Count("send getstatus"), 4u);
    EXPECT_FALSE(w.watch.status());

    w.Answer();
    EXPECT_EQ(w.watch.state(), WatchState::Up);
    ASSERT_TRUE(w.watch.status());
    EXPECT_EQ(w.watch.status()->mapname, "hm_borg1");
    EXPECT_EQ(w.watch.status()->players.size(), 3u);
    EXPECT_EQ(w.watch.upSince(), w.now);
    w.calls.clear();
    // After the first answer the next query waits 5 s: none has gone by 4750 ms, and one goes at
    // 5000 ms.
    w.Wait(4750ms);
    EXPECT_TRUE(w.calls.empty());
    w.Wait(250ms);
    EXPECT_EQ(w.calls, std::vector<std::string>{"send getstatus"});
    EXPECT_TRUE(w.Logged("127.0.0.1:27961: the server answers: level hm_borg1, 3 of 8 players")) << w.log.back();
}

TEST(ServerWatch, AMissedAnswerIsNotAnsweringAndThirtySecondsOfSilenceRestartsTheServer) {
    Watched w;
    w.watch.Began(w.now);
    w.Answer();
    w.Wait(5s);
    EXPECT_EQ(w.watch.state(), WatchState::Up);
    // At 10 s the query sent at 5 s is still unanswered, which turns the state to NotAnswering. An
    // answer brings it back to Up.
    w.Wait(5s);  // the query of 5 s went unanswered
    EXPECT_EQ(w.watch.state(), WatchState::NotAnswering);
    EXPECT_TRUE(w.Logged("did not answer a status query"));
    w.Answer();
    EXPECT_EQ(w.watch.state(), WatchState::Up);

    // Silence counts from the last answer, made at 10 s. Nothing happens at 29750 ms; at 30 s the
    // process is ended, started again and queried, in that order.
    w.Wait(29750ms);
    EXPECT_EQ(w.Count("start"), 0u);
    w.calls.clear();
    w.Wait(250ms);
    ASSERT_EQ(w.calls.size(), 3u);
    EXPECT_EQ(w.calls[0], "end") << "the silent process is ended first";
    EXPECT_EQ(w.calls[1], "start");
    EXPECT_EQ(w.calls[2], "send getstatus");
    EXPECT_EQ(w.watch.state(), WatchState::Restarting);
    EXPECT_EQ(w.watch.restarts(), 1);
    EXPECT_FALSE(w.watch.status()) << "what the old process said is gone";
    EXPECT_TRUE(w.Logged("no answer to status queries for 30 s"));
    EXPECT_TRUE(w.Logged("the server was started again after its silence (restart 1)"));
    w.Answer();
    EXPECT_EQ(w.watch.state(), WatchState::Up);
}

// With no answer ever, the 30 s count from Began, and the state stays Starting until then.
TEST(ServerWatch, AServerThatNeverAnswersIsRestartedAfterThirtySeconds) {
    Watched w;
    w.watch.Began(w.now);
    w.Wait(29750ms);
    EXPECT_EQ(w.watch.state(), WatchState::Starting);
    w.Wait(250ms);
    EXPECT_EQ(w.Count("end"), 1u);
    EXPECT_EQ(w.Count("start"), 1u);
}

TEST(ServerWatch, AnEndedProcessIsStartedAgainAtOnceAndItsLateEndIsIgnored) {
    Watched w;
    w.watch.Began(w.now);
    w.Answer();
    w.calls.clear();
    // ProcessEnded takes a start number, the time and an exit code. The first process is start 1,
    // and the restart makes start() 2.
    w.watch.ProcessEnded(1, w.now, 3);
    EXPECT_EQ(w.calls.at(0), "start");
    EXPECT_EQ(w.watch.start(), 2);
    EXPECT_TRUE(w.Logged("the server's process ended (exit code 3); starting it again"));
    // A report for start 1 while start 2 runs changes nothing.
    w.watch.ProcessEnded(1, w.now, 3);  // the first start's end, told twice
    EXPECT_EQ(w.Count("start"), 1u);
}

TEST(ServerWatch, FiveRestartsWithinTenMinutesAndNoMore) {
    Watched w;
    w.watch.Began(w.now);
    // Each fall comes a minute after the last, while the server answers. Falls one to five are
    // restarted, five starts in all. The sixth, at six minutes, finds five restarts within ten
    // minutes, and the watch stops.
    for (int fall = 1; fall <= 5; ++fall) {
        w.Wait(1min, true);
        w.watch.ProcessEnded(w.watch.start(), w.now, 1);
        EXPECT_EQ(w.watch.state(), WatchState::Restarting) << fall;
    }
    w.Wait(1min, true);
    w.watch.ProcessEnded(w.watch.start(), w.now, 1);
    EXPECT_EQ(w.watch.state(), WatchState::Stopped);
    EXPECT_EQ(w.Count("start"), 5u);
    EXPECT_EQ(w.watch.note(), "The server fell again after 5 restarts within 10 minutes; Vexlar no longer restarts it.");
    EXPECT_TRUE(w.Logged(w.watch.note()));
    w.calls.clear();
    // A stopped watch sends no queries at all, not even after a minute.
    w.Wait(1min);
    EXPECT_TRUE(w.calls.empty()) << "a stopped server is not asked";

    // Falls spread wider than ten minutes are restarted for ever.
    Watched spread;
    spread.watch.Began(spread.now);
    for (int fall = 1; fall <= 12; ++fall) {
        // Falls come 121 s apart. At the sixth, the first restart is 605 s back, so only four
        // restarts lie within the last 600 s, and restarting goes on.
        spread.Wait(2min + 1s, true);
        spread.watch.ProcessEnded(spread.watch.start(), spread.now, 1);
    }
    EXPECT_EQ(spread.watch.state(), WatchState::Restarting);
    EXPECT_EQ(spread.watch.restarts(), 12);
}

TEST(ServerWatch, AGameThatCannotBeStartedAgainStopsWatchingWithTheReason) {
    Watched w;
    w.watch.Began(w.now);
    // startSucceeds is false before the fall, so the restart fails and the watch stops. Its note
    // then carries the reason.
    w.startSucceeds = false;
    w.watch.ProcessEnded(1, w.now, 0);
    EXPECT_EQ(w.watch.state(), WatchState::Stopped);
    EXPECT_NE(w.watch.note().find("The game could not be started again: "), std::string::npos) << w.watch.note();
}

TEST(ServerWatch, StopAsksByRconAndEndsTheProcessFiveSecondsLaterWithoutEverLoggingThePassword) {
    Watched w("s3cret");
    w.watch.Began(w.now);
    w.Answer();
    w.calls.clear();
    w.watch.Stop(w.now);
    EXPECT_EQ(w.calls, std::vector<std::string>{"send rcon s3cret quit"});
    EXPECT_TRUE(w.watch.stopping());
    // The quit went at 0 s. The process is ended at 5 s, not at 4750 ms, and it is not started
    // again.
    w.Wait(4750ms);
    EXPECT_EQ(w.Count("end"), 0u);
    w.Wait(250ms);
    EXPECT_EQ(w.Count("end"), 1u);
    EXPECT_EQ(w.watch.state(), WatchState::Stopped);
    EXPECT_EQ(w.Count("start"), 0u);
    EXPECT_TRUE(w.Logged("the server did not quit within 5 s; ending its process"));
    // The packet carries the password, but no log line may.
    for (const std::string& line : w.log) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;

    // The server that obeys: its end is the stop, not a fall.
    Watched obeys("s3cret");
    obeys.watch.Began(obeys.now);
    obeys.watch.Stop(obeys.now);
    obeys.Wait(1s);
    // Here the process ends within the 5 s, reported for start 1. It is taken as the stop, so the
    // platform is asked neither to end nor to start it.
    obeys.watch.ProcessEnded(1, obeys.now, 0);
    EXPECT_EQ(obeys.watch.state(), WatchState::Stopped);
    EXPECT_EQ(obeys.Count("start") + obeys.Count("end"), 0u);
    EXPECT_TRUE(obeys.Logged("the server stopped"));
}

TEST(ServerWatch, StopWithoutAConsolePasswordEndsTheProcessAtOnce) {
    Watched w;
    w.watch.Began(w.now);
    w.calls.clear();
    w.watch.Stop(w.now);
    EXPECT_EQ(w.calls, std::vector<std::string>{"end"});
    EXPECT_EQ(w.watch.state(), WatchState::Stopped);
    // After a stop, a late end of the process does not bring a start.
    w.watch.ProcessEnded(1, w.now, 1);
    EXPECT_EQ(w.Count("start"), 0u);
}

TEST(ServerWatch, RestartStopsThenStartsAndIsNotCountedAgainstTheBudget) {
    Watched w("s3cret");
    w.watch.Began(w.now);
    w.calls.clear();
    w.watch.Restart(w.now);
    EXPECT_EQ(w.calls, std::vector<std::string>{"send rcon s3cret quit"});
    // Restart asks the server to quit just as Stop does. When the process ends, it is started
    // again, and restarts() becomes 1.
    w.watch.ProcessEnded(1, w.now, 0);
    EXPECT_EQ(w.calls.at(1), "start");
    EXPECT_EQ(w.watch.state(), WatchState::Restarting);
    EXPECT_EQ(w.watch.restarts(), 1);

    // Restart of a stopped server starts it.
    w.watch.Stop(w.now);
    w.watch.ProcessEnded(2, w.now, 0);
    ASSERT_EQ(w.watch.state(), WatchState::Stopped);
    // From Stopped there is no process to ask, so Restart starts it directly, the second start.
    w.watch.Restart(w.now);
    EXPECT_EQ(w.watch.state(), WatchState::Restarting);
    EXPECT_EQ(w.Count("start"), 2u);
}

TEST(ServerWatch, HostileRepliesAreNoAnswer) {
    Watched w;
    w.watch.Began(w.now);
    for (const HostileReply& hostile : HostileStatusReplies()) {
        // Replies come one a second. None counts as an answer, so the state stays Starting.
        w.Wait(1s);
        w.Answer(hostile.bytes);
        EXPECT_EQ(w.watch.state(), WatchState::Starting) << hostile.name;
    }
    // The waits add up to 30 s from Began, which is enough to restart the server once.
    w.Wait(30s - 1s * HostileStatusReplies().size());
    EXPECT_EQ(w.watch.restarts(), 1) << "thirty seconds of hostile replies are silence";
}

}  // namespace
