// The running device clock: it runs on with the engine's real time, can be
// set and moved both ways, and reads local dates in the process's time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "engine/core/DateTime.h"

namespace {
// Sets TZ for one test and restores it afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* v = std::getenv("TZ")) m_Saved = v;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TimeZone() {
        m_Saved ? ::setenv("TZ", m_Saved->c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_Saved;
};

class DeviceClockTest : public EngineTest {
protected:
    void TearDown() override {
        DeviceClock::UseSystemClock();
        EngineTest::TearDown();
    }
    static DateTime Local(const char* text) {
        DateTime d;
        std::string why;
        EXPECT_TRUE(DateTime::ParseLocal(text, d, why)) << why;
        return d;
    }
};
}  // namespace

TEST_F(DeviceClockTest, ARunningClockCrossesMidnightAndCanBeMovedBothWays) {
    TimeZone tz("UTC");
    DeviceClock::SetRunning(Local("2026-12-24T23:59:30").unixSeconds);
    EXPECT_TRUE(DeviceClock::IsRunning());
    EXPECT_FALSE(DeviceClock::IsFixed());
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-24 23:59:30");

    Engine::RunHeadless(30, 1.f);  // 30 s of (virtual) real time
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.ToString(), "2026-12-25 00:00:00");
    EXPECT_EQ(DateTime::DaysBetween(Local("2026-12-24T23:59:30"), now), 1);

    DeviceClock::Advance(-3600);  // moved back: the earlier day, still running
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-24 23:00:00");
    Engine::RunHeadless(90, 1.f);
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-24 23:01:30");

    DeviceClock::Advance(2 * 86400);
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-26 23:01:30");

    // Set again: it reads the new instant at once and runs on from there.
    DeviceClock::SetRunning(Local("2027-01-01T08:00:00").unixSeconds);
    Engine::RunHeadless(120, 0.5f);
    EXPECT_EQ(DateTime::Now().ToString(), "2027-01-01 08:01:00");

    // An engine reset restarts real time; the clock neither jumps back nor stops.
    Engine::Reset();
    EXPECT_EQ(DateTime::Now().ToString(), "2027-01-01 08:01:00");
    Engine::RunHeadless(5, 1.f);
    EXPECT_EQ(DateTime::Now().ToString(), "2027-01-01 08:01:05");

    // Freezing stops it.
    DeviceClock::SetFixed(DeviceClock::NowUnixSeconds());
    Engine::RunHeadless(5, 1.f);
    EXPECT_EQ(DateTime::Now().ToString(), "2027-01-01 08:01:05");
}

TEST_F(DeviceClockTest, LocalTimesFollowTheProcesssTimeZone) {
    {
        TimeZone tz("UTC");
        EXPECT_EQ(Local("2026-12-24T08:00:00").unixSeconds, 1798099200);
    }
    {
        TimeZone tz("Asia/Tokyo");  // UTC+9, no daylight saving
        DateTime at = Local("2026-12-24T08:00:00");
        EXPECT_EQ(at.unixSeconds, 1798099200 - 9 * 3600);
        DeviceClock::SetRunning(at.unixSeconds);
        // 16 h later it is midnight in Tokyo: the next local day, while UTC is still on the 24th.
        DeviceClock::Advance(16 * 3600);
        EXPECT_EQ(DateTime::Now().ToString(), "2026-12-25 00:00:00");
    }
    {
        TimeZone tz("America/New_York");
        // Clocks go forward at 02:00 on 2026-03-08: 02:30 does not exist.
        DateTime d;
        std::string why;
        EXPECT_FALSE(DateTime::ParseLocal("2026-03-08T02:30:00", d, why));
        EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
        EXPECT_EQ(Local("2026-03-08T03:30:00").unixSeconds - Local("2026-03-08T01:30:00").unixSeconds, 3600);
    }
}

TEST_F(DeviceClockTest, ParseLocalRefusesAnythingButADateAndTime) {
    const char* bad[] = {"",
                         "2026-12-24",
                         "2026-12-24T08:00",
                         "2026-12-24T08:00:00Z",
                         "2026/12/24T08:00:00",
                         "2026-12-24X08:00:00",
                         "2026-13-01T08:00:00",
                         "2026-02-29T08:00:00",
                         "2026-04-31T08:00:00",
                         "2026-12-24T24:00:00",
                         "2026-12-24T08:60:00",
                         "2026-12-24T08:00:60",
                         "tomorrow at 8"};
    for (const char* text : bad) {
        DateTime d;
        std::string why;
        EXPECT_FALSE(DateTime::ParseLocal(text, d, why)) << text;
        EXPECT_NE(why.find(std::string("'") + text + "'"), std::string::npos) << why;
    }
    TimeZone tz("UTC");
    EXPECT_EQ(Local("2028-02-29 12:00:00").ToString(), "2028-02-29 12:00:00");  // a leap day, with a space
}
