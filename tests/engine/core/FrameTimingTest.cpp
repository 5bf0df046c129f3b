#include "engine/core/FrameTiming.h"

#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

namespace {

FrameWork Work(double physics, double update = 0.0, double ui = 0.0, double render = 0.0) {
    FrameWork w;
    w.physics = physics;
    w.update = update;
    w.ui = ui;
    w.render = render;
    return w;
}

class FrameTimingTest : public EngineTest {};

// 100 frames at 60 fps: 98 of 1 ms and two slow ones. The median is the
// common frame and the 99th percentile sees the slow ones; frames older than
// the window drop out.
TEST_F(FrameTimingTest, PercentilesCoverTheLastSecondsOnly) {
    FrameTiming::Record(Work(50.0), 0.0);  // long ago by the end
    double t = 1.0;
    for (int i = 0; i < 100; ++i, t += 1.0 / 60.0) {
        const bool slow = i == 30 || i == 70;
        FrameTiming::Record(Work(0.5, 0.25, slow ? 9.0 : 0.1, 0.15), t);
    }
    const FrameWorkSummary s = FrameTiming::Summary();
    EXPECT_EQ(s.frames, 100);
    EXPECT_NEAR(s.p50, 1.0, 1e-9);
    EXPECT_NEAR(s.p99, 9.9, 1e-9);
    EXPECT_NEAR(s.median.physics, 0.5, 1e-9);
    EXPECT_NEAR(s.median.ui, 0.1, 1e-9);
    EXPECT_NEAR(FrameTiming::last().total(), 1.0, 1e-9);

    FrameTiming::Record(Work(2.0), t + FrameTiming::kWindowSeconds + 0.5);  // everything else is too old now
    EXPECT_EQ(FrameTiming::Summary().frames, 1);
    EXPECT_NEAR(FrameTiming::Summary().p99, 2.0, 1e-9);
}

// The frame loop records every frame; at debug level the summary is printed
// once a second of the clock (the first second fills the window), and never
// above debug level.
TEST_F(FrameTimingTest, TheFrameLoopRecordsAndPrintsOnceASecondAtDebugLevel) {
    const LogLevel before = Debug::Level();
    LogCapture log;
    Debug::SetLevel(LogLevel::Info);
    Frames(120);
    EXPECT_EQ(log.Count("frame work p50"), 0);
    EXPECT_EQ(FrameTiming::Summary().frames, 120);
    EXPECT_GE(FrameTiming::last().physics, 0.0);
    EXPECT_GT(FrameTiming::last().total(), 0.0);

    Engine::Reset();
    Debug::SetLevel(LogLevel::Debug);
    Frames(60 * 4 - 10);  // just under 4 s: prints after 1, 2 and 3 s
    Debug::SetLevel(before);
    EXPECT_EQ(log.Count("frame work p50"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "over 120 frames (median physics"));
}

}  // namespace
