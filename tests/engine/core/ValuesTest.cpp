/*
 * Checks the engine's small value helpers: random draws, text formatting, rounding, clamped
 * arithmetic and the device clock. The tests are independent, but the Random seed and DeviceClock
 * are shared state, so each test sets what it relies on.
 */
#include <gtest/gtest.h>

#include <climits>

#include <set>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

TEST(RandomTest, IntegerDrawsExcludeUpperEndFloatDrawsStayInside) {
    RandomGenerator g(7);
    std::set<int> seen;
    // The fixed seed makes the run repeatable, and 2000 draws are plenty to hit all three values.
    for (int i = 0; i < 2000; ++i) seen.insert(g.Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(g.Range(5, 5), 5);  // empty range gives its lower end
    EXPECT_EQ(g.Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = g.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    float a = Random::value();
    int b = Random::Range(0, 1000);
    Random::InitState(42);
    // The draws must be repeated in the same order, since each one advances the shared sequence.
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(FormatTest, PositionalArguments) {
    EXPECT_EQ(Format("[{0}] Current day = {1}", "DailyRewards", 3), "[DailyRewards] Current day = 3");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0} {1}", true, 0.5f), "True 0.5");
    EXPECT_EQ(Format("{x} {2}", 1), "{x} {2}");  // not an argument: left as written
}

TEST(MathTest, RoundsHalfToEven) {
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    // A tie goes to the even neighbour: 2.5 gives 2, not 3, while 1.5 gives 2 as well.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
}

TEST(DateTimeTest, FixedClockAndCalendarDays) {
    DeviceClock::SetFixed(1767225600);  // 2026-01-01 00:00:00 UTC
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.unixSeconds, 1767225600);
    // Two days and one hour on; the odd hour must not count as another day.
    DeviceClock::Advance(86400 * 2 + 3600);
    EXPECT_EQ(DateTime::DaysBetween(now, DateTime::Now()), 2);
    EXPECT_EQ(DateTime::DaysBetween(now.Date(), now.AddDays(31).Date()), 31);
    // The clock is global, so a fixed time would carry over into later tests.
    DeviceClock::UseSystemClock();
    EXPECT_FALSE(DeviceClock::IsFixed());
}

TEST(MathfTest, CountsStopAtTheIntsEndsInsteadOfWrapping) {
    struct Case {
        int a, b, sum, product;
    };
    // The limits are hit from both sides: INT_MIN * -1 is one more than INT_MAX, and 100000 *
    // 100000 is ten billion.
    const Case cases[] = {
        {2, 3, 5, 6},
        {INT_MAX, 1, INT_MAX, INT_MAX},
        {INT_MAX - 240, 300, INT_MAX, INT_MAX},  // a score past the top stays at the top
        {INT_MIN, -1, INT_MIN, INT_MAX},
        {-5, 4, -1, -20},
        {100000, 100000, 200000, INT_MAX},
        {-100000, 100000, 0, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::AddClamped(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Mathf::MulClamped(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}
