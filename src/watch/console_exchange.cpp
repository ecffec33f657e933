/*
 * Runs console commands one at a time: Ask queues a command and sends it at once only when the
 * queue was empty, Reply adds each print part's text to the answer of the command in flight, and
 * Tick decides from the clock whether that answer is finished, returns it and sends the next
 * command. The front of waiting_ is the command in flight, and sentAt_, lastPart_, text_ and cut_
 * describe that command only; SendFront resets them.
 */
#include "watch/console_exchange.h"

#include <utility>

#include "watch/remote_console.h"

RemoteConsole::RemoteConsole(std::function<void(const std::string&)> send, std::string consolePassword,
                             ConsoleTimes times)
    : send_(std::move(send)), consolePassword_(std::move(consolePassword)), times_(times) {}

bool RemoteConsole::Ask(ConsoleCommand command, ConsoleTime now) {
    if (waiting_.size() >= kMaxWaitingCommands) return false;
    waiting_.push_back(std::move(command));
    // A size of one means nothing was in flight. Otherwise the command goes out from Tick once
    // every command ahead of it has its answer.
    if (waiting_.size() == 1) SendFront(now);
    return true;
}

void RemoteConsole::SendFront(ConsoleTime now) {
    sentAt_ = now;
    lastPart_.reset();
    text_.clear();
    cut_ = false;
    send_(RemoteCommandPacket(consolePassword_, waiting_.front().command));
}

std::optional<std::string_view> RemoteConsole::Reply(std::string_view datagram, ConsoleTime now) {
    const std::optional<std::string_view> part = ConsoleReplyText(datagram);
    if (!part || waiting_.empty()) return std::nullopt;
    lastPart_ = now;
    // text_ never grows past the limit, so this cannot underflow. For example, with 65530 bytes
    // held, a 20-byte part keeps 6 bytes and sets cut_.
    const std::size_t room = kMaxConsoleReplySize - text_.size();
    const std::string_view kept = part->substr(0, room);
    cut_ = cut_ || kept.size() < part->size();
    text_ += kept;
    return kept;
}

std::optional<ConsoleAnswer> RemoteConsole::Tick(ConsoleTime now) {
    if (waiting_.empty()) return std::nullopt;
    // Example: a command sent at 0 with parts at 100 and 200 is whole at a Tick at 450 or later.
    // With a part every 200 ms it is never quiet, so it is taken at 10000 and marked cut.
    const bool whole = lastPart_ && now - *lastPart_ >= times_.quiet;
    const bool overdue = !lastPart_ && now - sentAt_ >= times_.answerLimit;
    // A server that never stops sending does not hold the console (or --rcon) for ever.
    const bool endless = lastPart_ && now - sentAt_ >= times_.longest;
    if (!whole && !overdue && !endless) return std::nullopt;
    cut_ = cut_ || (!whole && endless);
    ConsoleAnswer answer{std::move(waiting_.front()), std::move(text_), lastPart_.has_value(), cut_};
    waiting_.pop_front();
    text_.clear();
    lastPart_.reset();
    if (!waiting_.empty()) SendFront(now);
    return answer;
}
