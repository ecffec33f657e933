#pragma once
// A restart or stop with a warning first: the players are told "Server
// restarting in N seconds" or "Server shutting down in N seconds", and the
// action follows when the time is up, unless it is cancelled meanwhile.
#include <chrono>
#include <optional>
#include <string>

enum class WarnedKind { Restart, Stop };

// What the players are told.
std::string WarningText(WarnedKind kind, int seconds);

class WarnedAction {
public:
    using Time = std::chrono::milliseconds;

    void Start(WarnedKind kind, int seconds, Time now);
    void Cancel() { kind_.reset(); }
    // The action, once, when its time is up.
    std::optional<WarnedKind> Due(Time now);

    bool running() const { return kind_.has_value(); }
    std::optional<WarnedKind> kind() const { return kind_; }
    // Whole seconds left, rounded up.
    int SecondsLeft(Time now) const;

private:
    std::optional<WarnedKind> kind_;
    Time due_{0};
};
