/*
 * Feeds pointer and key events into Input, steps the engine and checks what a game would read in
 * each frame. Injected events wait in a queue until the next step, which turns them into down,
 * held and up states and touches. ScriptedPointer plays taps and drags over several frames, and
 * its tests check the exact frame of each press and release.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

// What Input reports for the first button, any key and touches, copied so that one frame can be
// checked as a whole.
struct FrameView {
    bool down, held, up, anyKey;
    int touches;
};

FrameView Read() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), Input::anyKeyDown(),
            Input::touchCount()};
}

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Install();
    }
    // Steps first and reads afterwards, so the result belongs to the frame that has just run.
    static FrameView Step() {
        Engine::StepHeadless();
        return Read();
    }
};

TEST_F(InputTest, EdgesLastOneFrameAndHoldLastsUntilRelease) {
    Input::InjectPointerDown({10, 20});
    FrameView f = Step();
    EXPECT_TRUE(f.down && f.held && !f.up && f.anyKey);
    EXPECT_EQ(f.touches, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    f = Step();  // nothing new: held, no edges
    EXPECT_TRUE(!f.down && f.held && !f.up && !f.anyKey);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointerMove({30, 25});
    f = Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the press at (10, 20): 30 - 10 and 25 - 20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 25));

    Input::InjectPointerUp({31, 25});
    f = Step();
    // In the release frame held is already false, and a release doesn't count as a key press.
    EXPECT_TRUE(!f.down && !f.held && f.up && !f.anyKey);
    EXPECT_EQ(f.touches, 1);  // the ending touch is still reported once
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    f = Step();
    EXPECT_TRUE(!f.down && !f.held && !f.up);
    EXPECT_EQ(f.touches, 0);
}

// A frame shows at most one press or release. The five events queued here therefore spread over
// four frames, since a tap squeezed into one frame could be missed by code that polls held.
TEST_F(InputTest, QuickTapBetweenFramesGivesAPressFrameThenAReleaseFrame) {
    Input::InjectPointerDown({5, 5});
    Input::InjectPointerMove({6, 5});
    Input::InjectPointerUp({6, 5});
    Input::InjectPointerDown({50, 50});  // a second tap right behind it
    Input::InjectPointerUp({50, 50});

    struct Expect { bool down, held, up; Vector2 pos; };
    const Expect frames[] = {
        {true, true, false, {6, 5}},     // press and the move that followed it
        {false, false, true, {6, 5}},    // release
        {true, true, false, {50, 50}},   // second press
        {false, false, true, {50, 50}},  // second release
        {false, false, false, {50, 50}},
    };
    for (const Expect& e : frames) {
        FrameView f = Step();
        EXPECT_EQ(f.down, e.down) << "frame " << Time::frameCount();
        EXPECT_EQ(f.held, e.held) << "frame " << Time::frameCount();
        EXPECT_EQ(f.up, e.up) << "frame " << Time::frameCount();
        EXPECT_EQ(Input::mousePosition(), e.pos) << "frame " << Time::frameCount();
    }
}

// A release without a press and a press while already held give no edge, but their positions still
// count.
TEST_F(InputTest, StrayEventsOnlyMoveThePointer) {
    Input::InjectPointerUp({7, 7});  // release without a press
    FrameView f = Step();
    EXPECT_FALSE(f.up || f.held || f.down);
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 7));

    Input::InjectPointerDown({1, 1});
    Step();
    Input::InjectPointerDown({2, 2});  // second press while held
    f = Step();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_EQ(Input::mousePosition(), Vector2(2, 2));
}

TEST_F(InputTest, KeysCountAsAnyKeyForOneFrame) {
    Input::InjectKeyDown('a');
    FrameView f = Step();
    EXPECT_TRUE(f.anyKey);
    EXPECT_TRUE(Input::GetKeyDown('a'));
    EXPECT_FALSE(Input::GetKeyDown('b'));
    // A key sets anyKeyDown without looking like a pointer press.
    EXPECT_FALSE(f.down);
    f = Step();
    EXPECT_FALSE(f.anyKey);
    EXPECT_FALSE(Input::GetKeyDown('a'));
}

TEST_F(InputTest, FrameEventsKeepArrivalOrder) {
    Input::InjectPointerMove({1, 1});
    Input::InjectPointerDown({2, 2});
    Input::InjectPointerMove({3, 3});
    Step();
    const auto& ev = Input::frameEvents();
    // One press with moves around it fits into a single frame, so nothing is held over to the
    // next.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, PointerEvent::Type::Move);
    EXPECT_EQ(ev[1].type, PointerEvent::Type::Down);
    EXPECT_EQ(ev[1].position, Vector2(2, 2));
    EXPECT_EQ(ev[2].type, PointerEvent::Type::Move);
}

TEST_F(InputTest, ResetDropsHeldPointerAndQueuedEvents) {
    Input::InjectPointerDown({1, 1});
    Step();
    Input::InjectPointerUp({1, 1});
    ScriptedPointer::Tap({9, 9});
    // At this point the pointer is held, its release is queued and a scripted tap is waiting. None
    // of them may show after the reset, not even as an up edge.
    Engine::Reset();
    FrameView f = Step();
    EXPECT_FALSE(f.held || f.up || f.down);
    EXPECT_TRUE(ScriptedPointer::idle());
}

TEST_F(InputTest, ScriptedTapPressesOnTheNextFrameAndReleasesAfterTheHold) {
    Frames(3);
    ScriptedPointer::Tap({100, 200}, 3);
    std::vector<int> downFrames, upFrames, heldFrames;
    // Frame 3 has passed, so the press falls on frame 4. A hold of 3 covers frames 4, 5 and 6, and
    // the release comes on frame 7.
    for (int i = 0; i < 8; ++i) {
        FrameView f = Step();
        if (f.down) downFrames.push_back(Time::frameCount());
        if (f.up) upFrames.push_back(Time::frameCount());
        if (f.held) heldFrames.push_back(Time::frameCount());
    }
    EXPECT_EQ(downFrames, std::vector<int>({4}));
    EXPECT_EQ(upFrames, std::vector<int>({7}));
    EXPECT_EQ(heldFrames, std::vector<int>({4, 5, 6}));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    EXPECT_TRUE(ScriptedPointer::idle());
}

TEST_F(InputTest, ScriptedTapsQueueBehindEachOther) {
    ScriptedPointer::Tap({1, 1});
    ScriptedPointer::Tap({2, 2});
    int presses = 0;
    for (int i = 0; i < 6; ++i) presses += Step().down ? 1 : 0;
    // The second tap must wait for the first one's release; overlapping, its press would come
    // while the pointer is held and give no edge.
    EXPECT_EQ(presses, 2);
}

TEST_F(InputTest, ScriptedDragMovesEveryFrameAndReleasesAtTheEnd) {
    ScriptedPointer::Drag({0, 100}, {100, 100}, 4);
    std::vector<float> xs;
    bool released = false;
    for (int i = 0; i < 7; ++i) {
        FrameView f = Step();
        if (f.held) xs.push_back(Input::mousePosition().x);
        if (f.up) { released = true; EXPECT_EQ(Input::mousePosition(), Vector2(100, 100)); }
    }
    // Four moves of 25 each, plus the press at the start, make five held frames. The release
    // follows in a frame of its own, still at the end point.
    EXPECT_EQ(xs, std::vector<float>({0, 25, 50, 75, 100}));
    EXPECT_TRUE(released);
}

TEST_F(InputTest, ScriptedStepsByRealTime) {
    // 60 frames per second headless: 0.1 s is frame 6.
    ScriptedPointer::DownAtTime(0.1, {5, 5});
    ScriptedPointer::UpAtTime(0.2, {5, 5});
    // Stays at -1 if the edge never comes, which no frame number checked below can match.
    int downFrame = -1, upFrame = -1;
    for (int i = 0; i < 20; ++i) {
        FrameView f = Step();
        if (f.down) downFrame = Time::frameCount();
        if (f.up) upFrame = Time::frameCount();
    }
    EXPECT_EQ(downFrame, 6);
    EXPECT_EQ(upFrame, 12);
}

}  // namespace
