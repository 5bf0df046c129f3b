#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
bool g_Fixed = false;
int64_t g_FixedSeconds = 0;
}  // namespace

int64_t DeviceClock::NowUnixSeconds() {
    if (g_Fixed) return g_FixedSeconds;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
void DeviceClock::SetFixed(int64_t s) { g_Fixed = true; g_FixedSeconds = s; }
void DeviceClock::Advance(int64_t s) {
    if (!g_Fixed) SetFixed(NowUnixSeconds());
    g_FixedSeconds += s;
}
void DeviceClock::UseSystemClock() { g_Fixed = false; }
bool DeviceClock::IsFixed() { return g_Fixed; }

DateTime DateTime::Now() { return FromUnixSeconds(DeviceClock::NowUnixSeconds()); }

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    DateTime d;
    d.unixSeconds = seconds;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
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
    tm.tm_isdst = -1;
    return FromUnixSeconds(static_cast<int64_t>(std::mktime(&tm)));
}

DateTime DateTime::AddDays(int days) const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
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
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<int>(doe) - 719468;
    };
    return civil(to.year, to.month, to.day) - civil(from.year, from.month, from.day);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}
