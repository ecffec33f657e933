/*
 * Keeps the next minute a daily restart falls on, moving it on past the current minute each time
 * Due reports it.
 */
#include "watch/daily_restart.h"

namespace {

constexpr long long kMinutesPerDay = 1440;

long long FloorDays(long long minutes) {
    // Rounds down towards minus infinity: -1 falls in day -1, where plain division would give day
    // 0.
    return minutes >= 0 ? minutes / kMinutesPerDay : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
}

}  // namespace

DailyRestart::DailyRestart(int minuteOfDay, long long nowLocalMinutes) : minuteOfDay_(minuteOfDay) {
    SetNextAfter(nowLocalMinutes);
}

void DailyRestart::SetNextAfter(long long now) {
    next_ = FloorDays(now) * kMinutesPerDay + minuteOfDay_;
    if (next_ <= now) next_ += kMinutesPerDay;
}

bool DailyRestart::Due(long long now) {
    if (now < next_) return false;
    // After several missed days this jumps straight to the next time after now, so Due reports
    // only once.
    SetNextAfter(now);
    return true;
}
