/*
 * Supplies the current time and the local calendar arithmetic on it. DeviceClock yields Unix
 * seconds from the system, from a frozen instant, or from a chosen start plus the engine's real
 * time, and DateTime::Now reads whichever mode is set. The calendar methods build a local std::tm,
 * let mktime turn it into seconds and go back through FromUnixSeconds, so the fields and
 * unixSeconds of a result describe the same instant. Results therefore depend on the device's time
 * zone.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace {
enum class Mode { System, Fixed, Running };
Mode g_Mode = Mode::System;
int64_t g_BaseSeconds = 0;  // the frozen instant, or the running clock's start
double g_Elapsed = 0.0;     // running: real seconds since the start
double g_LastReal = 0.0;    // running: the last real-time reading

// Real time read through its deltas: when the engine's clock restarts (an
// engine reset in tests) the running clock goes on instead of jumping back.
void Accumulate() {
    const double now = Time::realtimeSinceStartup();
    // If the last reading was 50 and the clock restarts at 2, nothing is added; the next reading
    // of 3 adds 1.
    if (now > g_LastReal) g_Elapsed += now - g_LastReal;
    g_LastReal = now;
}
}  // namespace

int64_t DeviceClock::NowUnixSeconds() {
    switch (g_Mode) {
        case Mode::Fixed: return g_BaseSeconds;
        // The small addition absorbs rounding in the summed deltas, so a total just under 3.0
        // still counts as 3 whole seconds.
        case Mode::Running: Accumulate(); return g_BaseSeconds + static_cast<int64_t>(std::floor(g_Elapsed + 1e-9));
        case Mode::System: break;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
void DeviceClock::SetFixed(int64_t s) {
    g_Mode = Mode::Fixed;
    g_BaseSeconds = s;
}
void DeviceClock::SetRunning(int64_t s) {
    g_Mode = Mode::Running;
    g_BaseSeconds = s;
    g_Elapsed = 0.0;
    g_LastReal = Time::realtimeSinceStartup();
}
void DeviceClock::Advance(int64_t s) {
    // Advancing the system clock first freezes it at the present second. A running clock keeps
    // running, with its start moved.
    if (g_Mode == Mode::System) SetFixed(NowUnixSeconds());
    g_BaseSeconds += s;
}
void DeviceClock::UseSystemClock() { g_Mode = Mode::System; }
bool DeviceClock::IsFixed() { return g_Mode == Mode::Fixed; }
bool DeviceClock::IsRunning() { return g_Mode == Mode::Running; }

DateTime DateTime::Now() { return FromUnixSeconds(DeviceClock::NowUnixSeconds()); }

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    DateTime d;
    d.unixSeconds = seconds;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months and days of the year from 0, so December 2026
    // arrives as 126 and 11. The weekday is kept as it is, with 0 for Sunday.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday + 1;
    return d;
}

DateTime DateTime::Date() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // -1 lets mktime work out whether summer time applies on that date; a fixed value could shift
    // the result by an hour.
    tm.tm_isdst = -1;
    return FromUnixSeconds(static_cast<int64_t>(std::mktime(&tm)));
}

DateTime DateTime::AddDays(int days) const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    // The day may leave the month's range, since mktime normalises it: 30 January plus 3 is day
    // 33, which becomes 2 February. Keeping the wall-clock time, instead of adding 86400 s per
    // day, holds the hour steady across a clock change.
    tm.tm_mday = day + days;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return FromUnixSeconds(static_cast<int64_t>(std::mktime(&tm)));
}

int DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
    // Count calendar days through UTC noon of each local date, immune to DST.
    auto civil = [](int y, int m, int d) {
        // Years are counted from March, so January and February belong to the year before and a
        // leap day falls at the very end.
        y -= m <= 2;
        // An era is 400 years, or 146097 days, after which the leap pattern repeats. The y - 399
        // makes the division round down for negative years.
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        // Days since 1 March: April gives (153 + 2) / 5 = 31 and May (306 + 2) / 5 = 61, the
        // lengths of the months before them.
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        // The constant makes 1970-01-01 day 0: era 4 gives 584388, the day within the era is
        // 135080, and together they are 719468.
        return era * 146097 + static_cast<int>(doe) - 719468;
    };
    // Time of day plays no part: 23:59 to 00:01 the next day counts as 1. The result is negative
    // when `to` is the earlier date.
    return civil(to.year, to.month, to.day) - civil(from.year, from.month, from.day);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool DateTime::ParseLocal(const std::string& text, DateTime& out, std::string& why) {
    // Set in advance so that the early returns below carry this message; success clears it.
    why = "'" + text + "' is not a local date and time such as 2026-12-24T08:00:00";
    if (text.size() != 19 || (text[10] != 'T' && text[10] != ' ')) return false;
    int f[6];
    const int at[6] = {0, 5, 8, 11, 14, 17}, len[6] = {4, 2, 2, 2, 2, 2};
    // The 0 stands for the gap between day and hour, already checked above to be 'T' or a space.
    const char seps[] = {'-', '-', 0, ':', ':'};
    for (int i = 0; i < 6; ++i) {
        f[i] = 0;
        for (int k = 0; k < len[i]; ++k) {
            const char c = text[static_cast<size_t>(at[i] + k)];
            if (c < '0' || c > '9') return false;
            f[i] = f[i] * 10 + (c - '0');
        }
        if (i < 5 && seps[i] && text[static_cast<size_t>(at[i] + len[i])] != seps[i]) return false;
    }
    const int y = f[0], mo = f[1], d = f[2], h = f[3], mi = f[4], s = f[5];
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes kDays. A leap February gains one day, so 2024-02-29
    // passes and 2100-02-29 does not.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && leap) || h > 23 || mi > 59 || s > 59) {
        why = "'" + text + "' is not a valid date and time";
        return false;
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // Converting back exposes a skipped time: mktime moves a nonexistent 02:30 to another hour, so
    // the fields no longer match the input.
    DateTime back = FromUnixSeconds(static_cast<int64_t>(t));
    if (t == static_cast<std::time_t>(-1) || back.hour != h || back.minute != mi || back.day != d) {
        // A wall-clock time skipped when the clocks go forward.
        why = "'" + text + "' does not exist in this time zone (the clocks skip it)";
        return false;
    }
    // `out` is written only here, so a failed parse leaves the caller's value untouched.
    out = back;
    why.clear();
    return true;
}
