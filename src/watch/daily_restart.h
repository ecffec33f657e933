#pragma once
// "Restart every day at HH:MM": when it is due on a clock of local minutes (days * 1440 + the minute of the day, in
// local time; only order and differences count), so that it runs with a clock
// the tests advance. The first restart is the first time of day after
// watching begins: a window opened at 19:00 for 18:00 restarts tomorrow.
class DailyRestart {
public:
    // `minuteOfDay`: 0 (00:00) to 1439 (23:59).
    DailyRestart(int minuteOfDay, long long nowLocalMinutes);
    // True once each day when the time has come (and then it waits for the next day's).
    bool Due(long long nowLocalMinutes);
    long long next() const { return next_; }

private:
    void SetNextAfter(long long nowLocalMinutes);
    int minuteOfDay_;
    long long next_ = 0;
};
