#pragma once
// Commands to the game's remote console, one at a time: a command is sent
// once the one before has its whole answer, so that each print packet belongs
// to the command it answers (the game numbers nothing). An answer is whole
// when no part has come for a moment after its last part; a command without
// any part within the answer limit is unanswered.
//
// Like the watcher, it does nothing by itself: it is called with the time, and
// sends through the function it is given.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using ConsoleTime = std::chrono::milliseconds;

struct ConsoleTimes {
    ConsoleTime answerLimit{3000};  // no part within this long: unanswered
    ConsoleTime quiet{250};         // no further part within this long after one: the answer is whole
    ConsoleTime longest{10000};     // parts still coming this long after the command: taken as they stand, cut
};

// The most reply text kept of one command; what comes after is dropped.
inline constexpr std::size_t kMaxConsoleReplySize = 65536;
// The most commands waiting their turn; more are refused.
inline constexpr std::size_t kMaxWaitingCommands = 16;

// What a command is for, so that its answer goes where it belongs.
enum class ConsolePurpose {
    Shown,        // the host's command: its answer is shown
    PlayerSlots,  // "status", for the slot of a player to kick
    Said,         // a command of the window's own (say, kick, map): its answer is shown too
};

struct ConsoleCommand {
    std::string command;  // as the console runs it, without "rcon" and the password
    ConsolePurpose purpose = ConsolePurpose::Shown;
    int tag = 0;          // the asker's own number for it
};

struct ConsoleAnswer {
    ConsoleCommand command;
    std::string text;       // the parts' text, joined, at most kMaxConsoleReplySize bytes
    bool answered = false;  // at least one part came
    bool cut = false;       // parts were dropped for the limit
};

class RemoteConsole {
public:
    // `send` sends one packet to the server's port.
    RemoteConsole(std::function<void(const std::string& packet)> send, std::string consolePassword,
                  ConsoleTimes times = {});

    // Queues `command`, sent at once when none is waiting for its answer;
    // false when too many wait already.
    bool Ask(ConsoleCommand command, ConsoleTime now);
    // A datagram from the server. The text of the part when it is a print
    // packet that answers the command under way (shown at once by the asker),
    // else nullopt.
    std::optional<std::string_view> Reply(std::string_view datagram, ConsoleTime now);
    // Time passes: the answer of the command under way when it is whole or
    // overdue (and then the next command goes out).
    std::optional<ConsoleAnswer> Tick(ConsoleTime now);

    // The command whose answer is awaited, or nullptr.
    const ConsoleCommand* current() const { return waiting_.empty() ? nullptr : &waiting_.front(); }

private:
    void SendFront(ConsoleTime now);

    std::function<void(const std::string&)> send_;
    std::string consolePassword_;
    ConsoleTimes times_;
    std::deque<ConsoleCommand> waiting_;  // the front one is under way
    ConsoleTime sentAt_{0};
    std::optional<ConsoleTime> lastPart_;
    std::string text_;
    bool cut_ = false;
};
