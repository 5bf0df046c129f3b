/*
 * Checks easing curves, single tweens and sequences by stepping the engine headless at 60 frames
 * per second, so durations turn into frame counts: 0.5 s is 30 frames. Tests start tweens on fresh
 * objects, run frames, then read the animated value, the recorded callbacks and the handle or
 * registry state. The fixture resets the engine around each test, which drops live tweens. Linear
 * easing is set where a value in mid-flight must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Starts from an empty engine even if earlier tests in the same process left tweens or a
    // changed time scale behind.
    void SetUp() override { Engine::Reset(); }
    // Many callbacks capture locals of the test by reference, so their tweens must be gone before
    // another frame runs.
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) { Engine::RunHeadless(n); }  // 60 fps
    static Transform* NewObject(const std::string& name = "o") { return GameObject::Create(name)->transform(); }
};

// Things with a colour, as materials (accessors), UI graphics (a field) and
// renderers (animated colour) have.
struct Tint : Component {
    // The channels differ from each other, so a test can tell which of them a tween has touched.
    Color c = Color(1.f, 0.5f, 0.25f, 1.f);
    Color color() const { return c; }
    void SetColor(const Color& v) { c = v; }
};
struct Painted : Component {
    // Here the colour is a plain public member, so the tween has to read and write it without
    // accessors.
    Color color = Color::white();
};
struct Animated : Component {
    Color c = Color::white();
    Color animatedColor() const { return c; }
    void SetAnimatedColor(const Color& v) { c = v; }
};

constexpr float kEps = 1e-4f;

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMirrorsItsInOutPair) {
    const Ease all[] = {Ease::Linear,   Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
                        Ease::OutQuad,  Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
                        Ease::InBack,   Ease::OutBack,    Ease::InOutBack,    Ease::InElastic, Ease::OutElastic,
                        Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_FLOAT_EQ(EaseEvaluate(e, 0.f), 0.f);
        EXPECT_FLOAT_EQ(EaseEvaluate(e, 1.f), 1.f);
        // Close to the ends the curve is close to them too (no jump at the ends).
        EXPECT_NEAR(EaseEvaluate(e, 1e-4f), 0.f, 0.01f);
        EXPECT_NEAR(EaseEvaluate(e, 1.f - 1e-4f), 1.f, 0.01f);
    }
    // In is Out played backwards, for every family.
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic},   {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack, Ease::InOutElastic,
                          Ease::InOutBounce};
    for (auto& p : pairs)
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            SCOPED_TRACE(EaseName(p[0]));
            // For example InQuad at 0.3 is 0.09, and OutQuad at 0.7 is 0.91, which is 1 - 0.09.
            EXPECT_NEAR(EaseEvaluate(p[0], t), 1.f - EaseEvaluate(p[1], 1.f - t), 1e-5f);
        }
    for (Ease e : inOut) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseEvaluate(e, 0.5f), 0.5f, 1e-5f);
        // An in-out curve is symmetric about its midpoint: InOutQuad gives 0.08 at 0.2 and 0.92 at
        // 0.8.
        EXPECT_NEAR(EaseEvaluate(e, 0.2f), 1.f - EaseEvaluate(e, 0.8f), 1e-5f);
    }
    // Back overshoots past the end; clamped outside 0..1.
    EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.3f), 0.f);
    // Input past the end is held at 1, so the overshoot does not carry on beyond the range.
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::OutBack, 2.f), 1.f);
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::OutBack, -1.f), 0.f);
}

TEST_F(TweenTest, MoveEndsExactlyOnTimeAndTakesItsStartAfterTheDelay) {
    Transform* t = NewObject();
    int completed = 0;
    // The delay lasts 15 frames and the move 30, so completion is due on frame 45.
    Tween tw = Tween::Move(t, {6, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] { ++completed; });
    Frames(10);                     // inside the delay: nothing moves
    ExpectNear(t->position(), {0, 0, 0});
    t->SetPosition({0, 3, 0});      // moved before the delay ends: the tween starts from here
    Frames(5 + 15);                 // delay over (15 frames), then half of 30 frames
    ExpectNear(t->position(), {3, 1.5f, 0});
    EXPECT_TRUE(tw.IsActive());
    // This makes 44 frames in all, one short of the end.
    Frames(14);
    EXPECT_EQ(completed, 0);
    Frames(1);                      // 15 + 30 frames = 0.75 s
    ExpectNear(t->position(), {6, 0, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    // Further frames must not fire the callback again, and the finished tween must have left the
    // registry.
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    Transform* a = NewObject("a");
    Transform* b = NewObject("b");
    std::vector<std::string> calls;
    // Logs completion and kill under one id, so both the order and the absence of a call can be
    // checked. The id is copied into the callbacks because they outlive this call, while the log
    // itself is shared by reference.
    auto track = [&](Tween tw, const std::string& id) {
        tw.SetEase(Ease::Linear).OnComplete([&calls, id] { calls.push_back(id + ".complete"); }).OnKill([&calls, id] {
            calls.push_back(id + ".kill");
        });
    };
    track(Tween::Move(a, {10, 0, 0}, 1.f), "a.move");
    track(Tween::Scale(a, 3.f, 1.f), "a.scale");
    track(Tween::Move(b, {0, 10, 0}, 1.f), "b.move");
    Frames(30);

    // Kill: stops where it is, no completion.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.move.kill", "a.scale.kill"}));
    const Vector3 stoppedAt = a->position();
    // Half of the 60 frames have run, so the linear move to 10 stands at 5.
    EXPECT_NEAR(stoppedAt.x, 5.f, 0.01f);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    // Long enough for the move on b to finish, which shows that killing by target leaves other
    // targets alone.
    Frames(40);
    ExpectNear(a->position(), stoppedAt);
    ExpectNear(b->position(), {0, 10, 0});

    // Kill with complete: jumps to the end and completes.
    calls.clear();
    track(Tween::Move(a, {-4, 0, 0}, 1.f), "a.again");
    Frames(1);
    // With true, completion is reported before the kill, and the target ends on its final value
    // after a single frame.
    EXPECT_EQ(Tweens::Kill(a, true), 1);
    ExpectNear(a->position(), {-4, 0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"a.again.complete", "a.again.kill"}));

    // Complete, on a tween still inside its delay: its start is taken then.
    calls.clear();
    a->SetPosition({1, 1, 1});
    track(Tween::Move(a, {2, 2, 2}, 1.f).SetDelay(5.f), "a.late");
    // No frame has run since the tween was made, so the jump to the end happens inside this call
    // and skips the 5 s delay.
    EXPECT_EQ(Tweens::Complete(a), 1);
    ExpectNear(a->position(), {2, 2, 2});
    EXPECT_EQ(calls, (std::vector<std::string>{"a.late.complete", "a.late.kill"}));
    // A completed tween is already gone, so nothing is left to kill.
    EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenTest, LoopsRestartAndYoyoEndWhereTheyShould) {
    struct Case {
        int loops;
        LoopType type;
        float endX;
        int midCycleFrame;  // frames into the last cycle
        float midX;
    };
    // Each cycle is 30 frames. In the second case the last cycle runs back from 4 to 0, so 15
    // frames in it stands at 2.
    const Case cases[] = {
        {2, LoopType::Restart, 4.f, 15, 2.f},
        {2, LoopType::Yoyo, 0.f, 15, 2.f},
        {3, LoopType::Yoyo, 4.f, 6, 0.8f},  // third cycle forward again
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.loops);
        // Drops the objects and tweens of the previous case, so a new object is made below.
        Engine::Reset();
        Transform* t = NewObject();
        int steps = 0, done = 0;
        Tween::LocalMoveX(t, 4.f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        // Runs all cycles but the last, then part of that one. For three loops this is 60 + 6
        // frames, a fifth of the way forward, so x is 0.8.
        Frames(30 * (c.loops - 1) + c.midCycleFrame);
        EXPECT_NEAR(t->localPosition().x, c.midX, 1e-3f);
        // A step is reported at the end of each cycle, so the unfinished last one is not counted
        // yet.
        EXPECT_EQ(steps, c.loops - 1);
        Frames(30 - c.midCycleFrame);
        EXPECT_NEAR(t->localPosition().x, c.endX, 1e-4f);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, InfiniteYoyoKeepsSwingingAndCompleteLeavesItAlone) {
    Transform* t = NewObject();
    int done = 0;
    Tween tw = Tween::Scale(t, 2.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    // After seven one-second cycles the scale stands at 2, and half of the eighth brings it down
    // to 1.5.
    Frames(60 * 7 + 30);  // 7 cycles and a half: going back down
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-3f);
    // An endless tween has no end to jump to, so it is not counted and keeps running.
    EXPECT_EQ(Tweens::Complete(t), 0);
    EXPECT_TRUE(tw.IsActive());
    Frames(30);
    EXPECT_NEAR(t->localScale().x, 1.f, 1e-3f);
    EXPECT_EQ(done, 0);
    // Since it never completes by itself, an endless tween has to be killed.
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
    Transform* scaled = NewObject("scaled");
    Transform* real = NewObject("real");
    bool scaledDone = false, realDone = false;
    Tween::MoveX(scaled, 1.f, 1.f).OnComplete([&] { scaledDone = true; });
    // SetUpdate(true) puts this tween on unscaled time; the one above stays on game time.
    Tween::MoveX(real, 1.f, 1.f).SetUpdate(true).OnComplete([&] { realDone = true; });
    Time::SetTimeScale(0.5f);
    // Sixty frames are one real second but half a second of game time at scale 0.5, so only the
    // unscaled tween is done.
    Frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    Frames(60);
    EXPECT_TRUE(scaledDone);

    // A paused game (time scale 0) freezes game-time tweens only.
    bool waitDone = false;
    Time::SetTimeScale(0.f);
    Tween::Interval(0.5f).SetUpdate(true).OnComplete([&] { waitDone = true; });
    Tween frozen = Tween::Interval(0.5f);
    Frames(30);
    EXPECT_TRUE(waitDone);
    EXPECT_TRUE(frozen.IsActive());
}

TEST_F(TweenTest, IntervalCompletesOnTheFrameItsTimeIsReached) {
    int frameDone = -1;
    Frames(3);
    // The frame count is read after a few frames, so the result does not rest on the engine's very
    // first frame.
    const int start = Time::frameCount();
    Tween::Interval(1.f).OnComplete([&] { frameDone = Time::frameCount(); });
    Frames(70);
    // Adding up sixty steps of 1/60 s in floats can land slightly off 1, yet completion must fall
    // on frame 60 and not 61.
    EXPECT_EQ(frameDone - start, 60);
}

TEST_F(TweenTest, TweensOfADestroyedTargetOrOwnerAreDroppedUncalled) {
    GameObject* target = GameObject::Create("target");
    GameObject* owner = GameObject::Create("owner");
    GameObject* other = GameObject::Create("other");
    int calls = 0;
    // One counter serves all three tweens, as the test only asks whether anything at all is
    // called.
    auto count = [&] { ++calls; };
    // The three tweens are tied to an object in different ways: by animating it, by SetLink to an
    // owner while animating something else, and by SetTarget on an interval that animates nothing.
    Tween onTarget = Tween::Move(target->transform(), {5, 0, 0}, 1.f).OnUpdate(count).OnComplete(count).OnKill(count);
    Tween linked = Tween::Move(other->transform(), {5, 0, 0}, 1.f).SetLink(owner).OnUpdate(count).OnComplete(count);
    Tween interval = Tween::Interval(1.f).SetTarget(owner).OnComplete(count);
    Frames(10);
    // Clears the updates counted during the ten normal frames.
    calls = 0;
    Object::Destroy(target);
    Object::Destroy(owner);
    Frames(1);  // destroyed at the end of this frame
    // Updates may still run in the frame that ends with the destruction, so counting starts again
    // after it.
    calls = 0;
    // More than the rest of the one-second tweens, so a surviving one would have completed and
    // been counted.
    Frames(70);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(onTarget.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(interval.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The linked tween moved an object that is still alive, so its position shows that the motion
    // really stopped.
    EXPECT_LT(other->transform()->position().x, 5.f);  // stopped mid-way
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweensOnTheirOwnTarget) {
    Transform* t = NewObject();
    std::vector<std::string> calls;
    Tween::MoveX(t, 1.f, 0.1f).OnComplete([&] {
        calls.push_back("first");
        Tweens::Kill(t, true);  // nothing else runs on t; must not re-enter this tween
        // Started from inside the callback of the tween that is just finishing, on the same
        // target, so it must not be swept away with it.
        Tween::MoveX(t, 2.f, 0.1f).OnComplete([&] { calls.push_back("second"); });
    });
    // Each move takes 6 frames, so 20 cover both with some to spare.
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_NEAR(t->position().x, 2.f, 1e-4f);
}

TEST_F(TweenTest, PunchScaleSwingsBothWaysAndSettlesOnItsStart) {
    Transform* t = NewObject();
    // A start of 2 instead of the default scale shows that the punch is added to the start and
    // returns to it.
    t->SetLocalScale({2, 2, 2});
    // The punch has no z part, so z must stay at 2 throughout; the last argument is the
    // elasticity, which lets the swing go below the start.
    Tween::PunchScale(t, {1, 1, 0}, 1.f, 10, 1.f);
    float hi = 2.f, lo = 2.f;
    // Stops one frame before the end and records the extremes, so the exact frame of each peak
    // does not matter.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        hi = std::max(hi, t->localScale().x);
        lo = std::min(lo, t->localScale().x);
        EXPECT_FLOAT_EQ(t->localScale().z, 2.f);
    }
    EXPECT_NEAR(hi, 3.f, 0.05f);  // the full punch first
    EXPECT_LT(lo, 1.5f);          // then back past the start
    Frames(1);
    ExpectNear(t->localScale(), {2, 2, 2});

    // No elasticity: it never dips below its start.
    Tween::PunchScale(t, {1, 1, 1}, 0.5f, 10, 0.f);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_GE(t->localScale().x, 2.f - 1e-5f);
    }
    ExpectNear(t->localScale(), {2, 2, 2});
}

TEST_F(TweenTest, PathsGoThroughTheirWaypointsAtAnEvenSpeed) {
    Transform* t = NewObject();
    // The object's own position is the first point, so the legs are 3 + 3 units. Frame 30 is 3
    // units along, at the corner, and frame 50 is 5 units along, at (3, 2).
    Tween::Path(t, {{3, 0, 0}, {3, 3, 0}}, 1.f).SetEase(Ease::Linear);  // 6 units in 60 frames
    Frames(30);
    ExpectNear(t->position(), {3, 0, 0}, 1e-3f);
    Frames(20);
    ExpectNear(t->position(), {3, 2, 0}, 1e-3f);
    Frames(10);
    ExpectNear(t->position(), {3, 3, 0});

    // A curve passes close to its middle waypoint and ends on the last.
    Transform* c = NewObject("curve");
    float closest = 1e9f;
    Tween::Path(c, {{2, 2, 0}, {4, 0, 0}}, 1.f, PathType::CatmullRom, 10).SetEase(Ease::InOutQuad);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Keeps the smallest distance over all frames, so the test does not depend on which frame
        // passes the waypoint.
        closest = std::min(closest, Vector3::Distance(c->position(), {2, 2, 0}));
    }
    EXPECT_LT(closest, 0.05f);
    ExpectNear(c->position(), {4, 0, 0});
}

TEST_F(TweenTest, FadeMovesOnlyAlphaAndColorToMovesAll) {
    auto* tint = GameObject::Create("img")->AddComponent<Tint>();
    // Alpha goes from 1 to 0 in 30 frames, so after 15 it is 0.5.
    Tween::Fade(tint, 0.f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(tint->c.a, 0.5f, 1e-3f);
    tint->c.r = 0.f;  // another writer changes the colour mid-fade: kept
    Frames(15);
    // Red stays at the 0 written from outside, so the fade reads the current colour each time and
    // replaces just its alpha.
    EXPECT_EQ(tint->c, Color(0.f, 0.5f, 0.25f, 0.f));

    Tween::ColorTo(tint, Color(1, 1, 1, 1), 0.5f).SetEase(Ease::Linear);
    EXPECT_TRUE(Tweens::IsTweening(tint));  // the holder is the target
    // Three components on one object, each exposing its colour in a different way, are tweened at
    // once; each tween must reach its own holder.
    auto* painted = tint->gameObject()->AddComponent<Painted>();
    auto* animated = tint->gameObject()->AddComponent<Animated>();
    Tween::Fade(painted, 0.25f, 0.5f);
    Tween::ColorTo(animated, Color::red(), 0.5f);
    Frames(30);
    EXPECT_EQ(tint->c, Color(1, 1, 1, 1));
    EXPECT_EQ(painted->color, Color(1, 1, 1, 0.25f));
    EXPECT_EQ(animated->c, Color::red());
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessToldOtherwise) {
    Transform* t = NewObject();
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360, the same as 0.
    t->SetEulerAngles({0, 0, 350});
    Tween::Rotate(t, {0, 0, 10}, 1.f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(std::fmod(t->eulerAngles().z + 360.f, 360.f), 0.f, 0.05f);  // through 0, not through 180

    Transform* spin = NewObject("spin");
    int turns = 0;
    float last = 0.f, travelled = 0.f;
    // FastBeyond360 keeps the full 720 degrees; the short way would be no rotation at all, as 720
    // is the same orientation as 0.
    Tween::LocalRotate(spin, {0, 0, 720}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnComplete([&] { ++turns; });
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float z = spin->localEulerAngles().z;
        // Euler angles wrap, so the step is brought into -180 to 180. Going from 348 to 0 gives
        // -348 + 540 = 192, less 180 is 12, the expected step per frame of 720 / 60.
        float d = std::fmod(z - last + 540.f, 360.f) - 180.f;
        travelled += d;
        last = z;
    }
    EXPECT_NEAR(travelled, 720.f, 0.5f);
    EXPECT_EQ(turns, 1);
}

TEST_F(TweenTest, ValueTweensFeedTheirSetterAndResetDropsEverything) {
    // A start value outside the range 0 to 10 shows whether the setter was called at all.
    float v = -1.f;
    Vector2 v2;
    int completes = 0;
    Tween::Value(0.f, 10.f, 1.f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    // This form reads its start through the getter, unlike Value, which is given both ends.
    Tween::To([&] { return v2; }, [&](const Vector2& x) { v2 = x; }, Vector2(2, 4), 1.f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completes; });
    Frames(30);
    EXPECT_NEAR(v, 5.f, 1e-3f);
    EXPECT_NEAR(v2.x, 1.f, 1e-3f);
    EXPECT_NEAR(v2.y, 2.f, 1e-3f);
    // Comes halfway through both tweens, so each still has 30 frames it would otherwise run.
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(60);
    // The setter is not called again after the reset: v keeps its halfway value instead of
    // reaching 10.
    EXPECT_NEAR(v, 5.f, 1e-3f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, SequencesChainTheirTweensCallbacksAndLoops) {
    Transform* t = NewObject();
    std::vector<std::string> calls;
    // Makes a callback that records a name; the name is copied because the callback runs long
    // after this returns.
    auto log = [&](std::string s) { return [&calls, s] { calls.push_back(s); }; };
    Sequence seq = Sequence::Create();
    // One pass runs: the x move from 0 to 0.5 s with the scale joined at its start, a wait until
    // 0.75 s, then the y move until 1.25 s. Join does not lengthen the pass, as the scale ends
    // inside the move.
    seq.AppendCallback(log("begin"))
        .Append(Tween::MoveX(t, 2.f, 0.5f).SetEase(Ease::Linear).OnComplete(log("x")))
        .Join(Tween::Scale(t, 2.f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback(log("after wait"))
        .Append(Tween::MoveY(t, 3.f, 0.5f).SetEase(Ease::Linear))  // starts where the first move left it
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete(log("step"))
        .OnComplete(log("done"));
    // With false the loops are left out, so two loops still give the 1.25 s of one pass.
    EXPECT_NEAR(seq.Duration(false), 1.25f, 1e-5f);
    Frames(15);
    EXPECT_NEAR(t->position().x, 1.f, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 2.f, 1e-4f);
    // Frame 60 is 1 s, which is halfway through the y move, so y is 1.5 while x has kept its 2.
    Frames(45);
    ExpectNear(t->position(), {2, 1.5f, 0}, 1e-3f);
    // Frame 74 is one short of the 75 that make up a pass, so no step is reported yet.
    Frames(14);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "x", "after wait"}));
    Frames(1);
    // The frame that ends the first pass also starts the second, so the step and the next begin
    // come together, in that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "x", "after wait", "step", "begin"}));
    Frames(3);  // second pass: back to the start values, then on again
    // Three frames into the pass x is 2 * 3 / 30 = 0.2, and y is back at 0 until its move starts
    // again.
    EXPECT_LT(t->position().x, 0.5f);
    EXPECT_LT(t->position().y, 0.1f);
    // Reaches frame 150, the end of the second pass, where the last step is reported before the
    // completion.
    Frames(72);
    ExpectNear(t->position(), {2, 3, 0}, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "x", "after wait", "step", "begin", "x", "after wait", "step",
                                               "done"}));
}

TEST_F(TweenTest, YoyoSequenceComesBackAndAnEasedSequenceEndsOnTime) {
    Transform* t = NewObject();
    Sequence::Create()
        .Append(Tween::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveY(t, 1.f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(60);
    ExpectNear(t->localPosition(), {1, 1, 0});
    // The way back plays the tweens in reverse order, so y returns to 0 first while x still stands
    // at 1.
    Frames(30);
    ExpectNear(t->localPosition(), {1, 0, 0}, 1e-3f);
    Frames(30);
    ExpectNear(t->localPosition(), {0, 0, 0});

    // A sequence eased as a whole: scale to 0.8, 1.2, 1 in 1.5 s, OutBounce.
    Transform* b = NewObject("bubble");
    bool done = false;
    // The parts add up to 90 frames. OutBounce touches 1 several times before its end, so
    // completion must go by elapsed time and not by the eased value.
    Sequence::Create()
        .Append(Tween::Scale(b, 0.8f, 0.25f))
        .Append(Tween::Scale(b, 1.2f, 0.25f))
        .Append(Tween::Scale(b, 1.f, 1.f))
        .SetEase(Ease::OutBounce)
        .OnComplete([&] { done = true; });
    Frames(89);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    ExpectNear(b->localScale(), {1, 1, 1});
}

TEST_F(TweenTest, ASequenceGoesWithTheTargetOfAnyOfItsTweens) {
    GameObject* a = GameObject::Create("a");
    Transform* b = NewObject("b");
    int calls = 0;
    Sequence seq = Sequence::Create();
    // The first tween moves b for 30 frames, so when a is destroyed after 10 its own tween has not
    // begun, and still the whole sequence must go.
    seq.Append(Tween::MoveX(b, 1.f, 0.5f))
        .Append(Tween::MoveX(a->transform(), 1.f, 0.5f))
        .AppendCallback([&] { ++calls; })
        .OnComplete([&] { ++calls; });
    Frames(10);
    Object::Destroy(a);
    // More than the 50 frames that were left, so a surviving sequence would have finished and
    // raised the counter.
    Frames(80);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_LT(b->position().x, 1.f);  // dropped mid-way, never touched again

    // A tween that already runs on its own cannot be taken into a sequence.
    LogCapture log;
    Tween running = Tween::MoveX(b, 5.f, 1.f);
    // Lets the tween get under way by itself before it is offered to a sequence.
    Frames(2);
    Sequence::Create().Append(running);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: Append of a tween that already runs elsewhere is ignored"));
    // The refused tween is not harmed: it carries on by itself, outside the sequence.
    EXPECT_TRUE(running.IsActive());
}
