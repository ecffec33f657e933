/*
 * Holds at most one pending warned action: Start sets or replaces it, Cancel drops it, and Due
 * hands it out once.
 */
#include "watch/warned_action.h"

std::string WarningText(WarnedKind kind, int seconds) {
    return std::string(kind == WarnedKind::Restart ? "Server restarting in " : "Server shutting down in ") +
           std::to_string(seconds) + " seconds";
}

void WarnedAction::Start(WarnedKind kind, int seconds, Time now) {
    kind_ = kind;
    due_ = now + std::chrono::seconds(seconds);
}

std::optional<WarnedKind> WarnedAction::Due(Time now) {
    if (!kind_ || now < due_) return std::nullopt;
    const std::optional<WarnedKind> kind = kind_;
    kind_.reset();
    return kind;
}

int WarnedAction::SecondsLeft(Time now) const {
    if (!kind_ || now >= due_) return 0;
    // Rounds up to whole seconds: 1001 ms left gives 2, and 1000 ms gives 1.
    return static_cast<int>(((due_ - now).count() + 999) / 1000);
}
