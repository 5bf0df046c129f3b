// The device's local date and time, behind a clock that tests can set.
#pragma once
#include <cstdint>
#include <string>

struct DateTime {
    int64_t unixSeconds = 0;  // the instant, whole seconds since 1970-01-01 UTC
    // Local calendar fields of that instant.
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366

    static DateTime Now();  // local time of the device clock
    static DateTime FromUnixSeconds(int64_t seconds);
    // Local midnight of this date.
    DateTime Date() const;
    DateTime AddSeconds(int64_t s) const { return FromUnixSeconds(unixSeconds + s); }
    DateTime AddDays(int days) const;  // same local time of day, days later
    // Whole days between the local dates (not the instants).
    static int DaysBetween(const DateTime& from, const DateTime& to);
    std::string ToString() const;  // "2026-12-23 12:00:00"
    // A local date and time "2026-12-24T08:00:00" (or with a space for the T)
    // in the process's time zone (TZ). False with `why` set when it is not one.
    static bool ParseLocal(const std::string& text, DateTime& out, std::string& why);
    bool operator<(const DateTime& o) const { return unixSeconds < o.unixSeconds; }
    bool operator==(const DateTime& o) const { return unixSeconds == o.unixSeconds; }
};

// The device clock: the system clock, a frozen instant, or a running clock
// started at a chosen instant (`cupfall --now`). A running clock runs on with
// Time::realtimeSinceStartup(): real time in a window, the engine's virtual
// real time headless, so a headless minute of frames is a minute on the
// clock. Tests set it and move it; the game only reads it.
class DeviceClock {
public:
    static int64_t NowUnixSeconds();
    static void SetFixed(int64_t unixSeconds);    // freeze the clock at an instant
    static void SetRunning(int64_t unixSeconds);  // the clock reads this instant now and runs on
    // Moves the clock forward (or back, for a negative count); a running
    // clock keeps running from there. The system clock is frozen at its
    // present instant first.
    static void Advance(int64_t seconds);
    static void UseSystemClock();
    static bool IsFixed();
    static bool IsRunning();
};
