/*
 * Checks the bridges between promises and the engine's timing: waits, tweens and coroutines
 * exposed as promises, and a holder that caches a component lookup. Headless frames of 1/60 s
 * drive everything, so half a second is 30 frames. Besides normal completion, the tests cover work
 * that is cut short: a killed tween or a destroyed runner leaves its promise pending, while a
 * missing tween or an inactive runner rejects it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/CachedComponentModel.h"
#include "game/foundation/PromiseTools.h"
#include "game/foundation/Promises.h"
#include "game/foundation/Tweens.h"

namespace {

class PromiseHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) { Engine::RunHeadless(n); }
    // Frames until `p` settles (at most `max`).
    template <class P>
    static int FramesUntilSettled(const P& p, int max = 1000) {
        // A rejection ends the wait as well, so callers that need success still check IsResolved.
        // The result is the number of frames that were run.
        return Engine::RunHeadlessUntil([&] { return !p.IsPending(); }, max);
    }
    // Built with the fixture, before SetUp runs, so it is in place for the whole test.
    LogCapture log;
};

// Fills a bar over a few frames and half a second.
struct Filler : Component {
    std::vector<std::string> steps;
    // The stages are recorded so that a test can tell how far the routine got before it finished
    // or was dropped.
    Routine Fill() {
        steps.push_back("start");
        co_await NextFrame();
        steps.push_back("frame");
        co_await WaitForSeconds(0.5f);
        steps.push_back("end");
    }
};

struct Marker : Component {};

}  // namespace

TEST_F(PromiseHelpersTest, DurationWaitsInGameOrRealTimeAndZeroAddsNoWait) {
    Promise<> p;
    // For a zero or negative wait the same promise comes back, not a new one chained to it.
    EXPECT_TRUE(Promises::Duration(p, 0.f) == p);
    EXPECT_TRUE(Promises::Duration(p, -1.f, false) == p);
    EXPECT_TRUE(PromiseTools::Duration(0.f).IsResolved());

    Time::SetTimeScale(2.f);
    Promise<> scaled = Promises::Duration(p, 1.f, true);
    Promise<> real = Promises::Duration(p, 1.f, false);
    // These ten frames must not count toward the waits, because p is still pending.
    Frames(10);
    p.Resolve();  // the waits start now
    EXPECT_TRUE(scaled.IsPending());
    // At scale 2 each frame adds 1/30 s of game time, so one second takes 30 frames. The unscaled
    // wait has used the same 30 and needs 30 more.
    EXPECT_EQ(FramesUntilSettled(scaled), 30);  // 1 s of game time at scale 2
    EXPECT_EQ(FramesUntilSettled(real), 30);    // 60 frames of real time in all
    EXPECT_TRUE(real.IsResolved());

    // Typed promises keep their value through the wait.
    Time::SetTimeScale(1.f);
    Promise<int> n = Promises::Duration(Promise<int>::Resolved(5), 0.25f);
    EXPECT_EQ(FramesUntilSettled(n), 15);
    EXPECT_EQ(n.value(), 5);
}

TEST_F(PromiseHelpersTest, GetPromiseKeepsTheTweensCallbackAndRejectsNoTween) {
    std::string why;
    Tweens::GetPromise(Tween{}).Catch([&](const PromiseError& e) { why = e.message(); });
    EXPECT_EQ(why, "Tween is null");

    Transform* t = GameObject::Create("card")->transform();
    std::vector<std::string> calls;
    // The tween already has a completion callback. Wrapping it in a promise must keep that
    // callback, and it has to run before the promise's own.
    Tween tw = Tween::Scale(t, 2.f, 0.5f).OnComplete([&] { calls.push_back("tween"); });
    Promise<> done = Tweens::GetPromise(tw);
    done.Then([&] { calls.push_back("promise"); });
    EXPECT_EQ(FramesUntilSettled(done), 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"tween", "promise"}));

    // A killed tween never resolves its promise, and nothing is logged.
    {
        // The inner scope destroys the promise while it is still pending; the log check after it
        // shows that abandoning it is silent.
        Promise<> never = Tweens::GetPromise(Tween::Scale(t, 1.f, 0.5f));
        Tweens::Kill(t);
        Frames(60);
        EXPECT_TRUE(never.IsPending());
    }
    Frames(1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PromiseHelpersTest, ThenCoroutineRunsTheRoutineAfterThePromiseAndResolvesAtItsEnd) {
    auto* filler = GameObject::Create("bar")->AddComponent<Filler>();
    Promise<> go;
    Promise<> filled = Promises::ThenCoroutine(go, [filler] { return filler->Fill(); }, filler);
    Frames(5);
    // The routine is created only once the promise resolves. Resolve then runs it straight up to
    // its first wait, which is why "start" appears without a frame in between.
    EXPECT_TRUE(filler->steps.empty());
    go.Resolve();
    EXPECT_EQ(filler->steps, (std::vector<std::string>{"start"}));
    int frames = FramesUntilSettled(filled);
    EXPECT_EQ(filler->steps, (std::vector<std::string>{"start", "frame", "end"}));
    // One frame for NextFrame and 30 for the half second make 31; one more is tolerated.
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 32);
    EXPECT_TRUE(filled.IsResolved());

    // The runner destroyed mid-way: dropped, never resolved, nothing logged.
    {
        // The promise is already resolved, so the routine is under way when its runner is
        // destroyed.
        Promise<> dropped = Promises::ThenCoroutine(Promise<>::Resolved(), [filler] { return filler->Fill(); }, filler);
        Object::Destroy(filler->gameObject());
        Frames(60);
        EXPECT_TRUE(dropped.IsPending());
    }
    EXPECT_TRUE(log.Lines().empty());

    // An inactive runner cannot run it: rejected.
    auto* idle = GameObject::Create("idle")->AddComponent<Filler>();
    idle->gameObject()->SetActive(false);
    std::string why;
    Promises::ThenCoroutine(Promise<>::Resolved(), [idle] { return idle->Fill(); }, idle).Catch([&](const PromiseError& e) {
        why = e.message();
    });
    EXPECT_EQ(why, "ThenCoroutine: the runner is missing or inactive");
}

TEST_F(PromiseHelpersTest, CachedComponentModelFindsAddsAndForgets) {
    GameObject* g = GameObject::Create("view");
    CachedComponentModel<Marker> model;
    EXPECT_EQ(model.Initialize(g), nullptr);  // not added unless asked
    EXPECT_EQ(g->GetComponent<Marker>(), nullptr);
    Marker* m = model.Initialize(g, true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(g->GetComponent<Marker>(), m);
    // The model keeps the component it already holds and does not look at the new object, even
    // when asked to add one.
    EXPECT_EQ(model.Initialize(GameObject::Create("other"), true), m);  // cached wins
    EXPECT_EQ(model.Value(), m);
    Object::Destroy(m);
    Frames(1);
    // A destroyed component reads as null, after which Initialize searches again; it accepts a
    // transform as well as an object.
    EXPECT_EQ(model.Value(), nullptr);
    auto* again = g->AddComponent<Marker>();
    EXPECT_EQ(model.Initialize(g->transform()), again);
}
