/*
 * Checks when coroutines resume, what ends them, and how an event copes with listeners that come
 * and go while it is being raised. One component serves the coroutine tests: it notes the frame
 * number after each wait, so a wait's length is the difference between two marks. Time moves on
 * only when a test runs frames, at 60 to the second.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace {
struct Sequencer : Component {
    // Waits stores frame numbers here; StopsItself stores 1 and 2 as plain tags.
    std::vector<int> marks;
    CoroutineHandle handle;
    bool flag = false;
    Routine Waits() {
        marks.push_back(Time::frameCount());
        co_await WaitForSeconds(1.f);
        marks.push_back(Time::frameCount());
        co_await WaitForSecondsRealtime(1.f);
        marks.push_back(Time::frameCount());
        co_await WaitUntil([this] { return flag; });
        marks.push_back(Time::frameCount());
        co_await Child();
        marks.push_back(Time::frameCount());
    }
    Routine Child() {
        co_await WaitFrames(2);
    }
    Routine StopsItself() {
        for (;;) {
            marks.push_back(1);
            StopAllCoroutines();  // ends at its next wait, frame freed later
            co_await NextFrame();
            marks.push_back(2);   // never reached
        }
    }
};
}  // namespace

using CoroutineTest = EngineTest;

TEST_F(CoroutineTest, GameWaitsFollowTimeScaleRealWaitsDoNot) {
    auto* s = GameObject::Create("s")->AddComponent<Sequencer>();
    Time::SetTimeScale(2.f);
    s->StartCoroutine(s->Waits());
    Frames(200);
    ASSERT_GE(s->marks.size(), 3u);
    EXPECT_EQ(s->marks[0], 0);
    EXPECT_EQ(s->marks[1], 30);       // 1 s of game time at scale 2 = 30 frames
    // Marks are absolute frame numbers: 30 + 60 = 90.
    EXPECT_EQ(s->marks[2], 90);       // 1 s of real time = 60 frames
    ASSERT_EQ(s->marks.size(), 3u);   // waiting on the flag
    s->flag = true;
    Frames(1);
    EXPECT_EQ(s->marks.size(), 4u);
    // Child waits two frames; the third leaves room for the parent to resume.
    Frames(3);
    EXPECT_EQ(s->marks.size(), 5u);
}

TEST_F(CoroutineTest, SelfStopAndOwnerDeathEndRoutines) {
    auto* s = GameObject::Create("s")->AddComponent<Sequencer>();
    s->StartCoroutine(s->StopsItself());
    Frames(3);
    EXPECT_EQ(s->marks, (std::vector<int>{1}));
    s->StartCoroutine(s->Waits());
    // A count of 1 also shows that the routine which stopped itself is gone.
    EXPECT_EQ(CoroutineScheduler::ActiveCount(), 1);
    Object::Destroy(s->gameObject());
    Frames(1);
    EXPECT_EQ(CoroutineScheduler::ActiveCount(), 0);
}

TEST_F(CoroutineTest, DeactivationStopsRoutines) {
    auto* s = GameObject::Create("s")->AddComponent<Sequencer>();
    auto h = s->StartCoroutine(s->Waits());
    EXPECT_TRUE(h.running());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(h.running());
}

TEST_F(CoroutineTest, EventListenersAddRemoveDuringInvokeAndDieWithOwner) {
    Event<int> e;
    std::vector<int> got;
    ListenerId second = 0;
    // Captures second by reference, because its id is known only after the next Add.
    e.Add([&](int v) { got.push_back(v); e.Remove(second); e.Add([&](int w) { got.push_back(100 + w); }); });
    second = e.Add([&](int v) { got.push_back(-v); });
    auto* owner = GameObject::Create("o");
    e.Add(owner, [&](int v) { got.push_back(1000 + v); });
    e.Invoke(1);
    // No -1: the second listener was removed before its turn. No 101: a listener added during
    // Invoke waits for the next one.
    EXPECT_EQ(got, (std::vector<int>{1, 1001}));
    Object::Destroy(owner);
    Frames(1);
    got.clear();
    e.Invoke(2);
    // The listener added in the first round now gives 102, the one added in this round stays
    // silent, and 1002 is missing because its owner is gone.
    EXPECT_EQ(got, (std::vector<int>{2, 102}));
}
