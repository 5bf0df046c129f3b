#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/promise/Promise.h"

namespace {
class PromiseTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    LogCapture log;
    int Unhandled() const { return log.Count("Unhandled promise rejection"); }
};
}  // namespace

TEST_F(PromiseTest, ChainsPassValuesAndWaitForReturnedPromises) {
    std::vector<std::string> calls;
    Promise<> start;
    Promise<int> later;
    Promise<std::string> tail = start.Then([&] { calls.push_back("first"); })
                                    .Then([&] {
                                        calls.push_back("second");
                                        return later;  // the chain waits for it
                                    })
                                    .Then([&](int n) {
                                        calls.push_back("got " + std::to_string(n));
                                        return n * 2;
                                    })
                                    .Then([](int n) { return std::to_string(n) + "!"; });
    EXPECT_TRUE(calls.empty());
    start.Resolve();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(tail.IsPending());
    later.Resolve(21);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "got 21"}));
    ASSERT_TRUE(tail.IsResolved());
    EXPECT_EQ(tail.value(), "42!");

    // A continuation may hand back a stored promise by reference, or ignore the value.
    Promise<int> stored = Promise<int>::Resolved(5);
    auto byRef = [&stored](const std::string&) -> const Promise<int>& { return stored; };
    Promise<int> fromRef = tail.Then(byRef);
    EXPECT_EQ(fromRef.value(), 5);
    int ignored = 0;
    fromRef.Then([&] { ++ignored; });
    EXPECT_EQ(ignored, 1);

    // A continuation added to a settled promise runs at once.
    bool ran = false;
    tail.Then([&](const std::string& s) { ran = s == "42!"; });
    EXPECT_TRUE(ran);
}

TEST_F(PromiseTest, RejectionSkipsThensUpToCatchAndExceptionsReject) {
    std::vector<std::string> calls;
    Promise<int> p;
    Promise<> caught = p.Then([&](int) { calls.push_back("then"); })
                           .Then([&] { calls.push_back("then2"); })
                           .Catch([&](const PromiseError& e) { calls.push_back("catch " + e.message()); });
    p.Reject("no network");
    EXPECT_EQ(calls, (std::vector<std::string>{"catch no network"}));
    EXPECT_TRUE(caught.IsResolved());  // handled: the chain goes on

    // A handler that returns a value recovers the typed chain.
    Promise<int> recovered = Promise<int>::Rejected("x").Catch([](const PromiseError&) { return 7; });
    EXPECT_EQ(recovered.value(), 7);

    // A throwing continuation rejects the next promise with its message.
    std::string why;
    Promise<>::Resolved()
        .Then([]() -> int { throw std::runtime_error("bad data"); })
        .Then([&](int) { why = "resolved?"; })
        .Catch([&](const PromiseError& e) { why = e.message(); });
    EXPECT_EQ(why, "bad data");

    // Finally runs either way and passes the outcome on.
    int finals = 0;
    Promise<int>::Resolved(3).Finally([&] { ++finals; }).Then([&](int v) { finals += v; });
    Promise<>::Rejected("y").Finally([&] { ++finals; }).Catch([&](const PromiseError&) { finals += 10; });
    EXPECT_EQ(finals, 15);
    EXPECT_EQ(Unhandled(), 0);
}

TEST_F(PromiseTest, AnUnhandledRejectionIsLoggedOnceWhenItsLastReferenceGoes) {
    {
        Promise<> p;
        Promise<int> tail = p.Then([] { return 1; }).Then([](int v) { return v + 1; });
        p.Reject("lost connection");
        EXPECT_EQ(Unhandled(), 0);  // someone could still Catch it
        {
            Promise<int> copy = tail;
        }
        EXPECT_EQ(Unhandled(), 0);
    }
    EXPECT_EQ(Unhandled(), 1);  // the tail of the chain, once
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled promise rejection: lost connection"));

    log.Clear();
    {
        Promise<> late = Promise<>::Rejected("caught later");
        late.Catch([](const PromiseError&) {});
    }
    {
        Promise<> ok;
        ok.Resolve();
    }
    {
        Promise<> never;  // pending for ever: not an error
    }
    EXPECT_EQ(Unhandled(), 0);

    // Settling twice keeps the first outcome.
    Promise<int> twice;
    twice.Resolve(1);
    twice.Resolve(2);
    twice.Reject("late");
    EXPECT_EQ(twice.value(), 1);
    EXPECT_EQ(log.Count("Promise already settled"), 2);
}

TEST_F(PromiseTest, AllAndThenAllWaitForEveryPromiseAndFailOnTheFirstRejection) {
    Promise<int> a, b, c;
    Promise<std::vector<int>> all = Promise<int>::All({a, b, c});
    c.Resolve(3);
    a.Resolve(1);
    EXPECT_TRUE(all.IsPending());
    b.Resolve(2);
    ASSERT_TRUE(all.IsResolved());
    EXPECT_EQ(all.value(), (std::vector<int>{1, 2, 3}));  // in list order, not arrival order

    EXPECT_TRUE(Promise<>::All({}).IsResolved());

    Promise<> x, y;
    std::string why;
    Promise<>::All({x, y}).Catch([&](const PromiseError& e) { why = e.message(); });
    y.Reject("first");
    x.Reject("second");  // absorbed by All: not logged
    EXPECT_EQ(why, "first");

    Promise<> go;
    Promise<> waits[2];
    bool done = false;
    go.ThenAll([&] { return std::vector<Promise<>>{waits[0], waits[1]}; }).Then([&] { done = true; });
    go.Resolve();
    waits[1].Resolve();
    EXPECT_FALSE(done);
    waits[0].Resolve();
    EXPECT_TRUE(done);

    Promise<int> n = Promise<int>::Resolved(2);
    auto sums = n.ThenAll([](int v) { return std::vector<Promise<int>>{Promise<int>::Resolved(v), Promise<int>::Resolved(v * 5)}; });
    EXPECT_EQ(sums.value(), (std::vector<int>{2, 10}));
    EXPECT_EQ(Unhandled(), 0);
}

TEST_F(PromiseTest, ContinuationsOfADestroyedOwnerAreDroppedUncalled) {
    GameObject* owner = GameObject::Create("screen");
    Promise<> p, q;
    int calls = 0;
    Promise<> rest = p.Then(owner, [&] { ++calls; });
    q.Catch(owner, [&](const PromiseError&) { ++calls; });
    rest.Then([&] { ++calls; });
    Object::Destroy(owner);
    Engine::RunHeadless(1);
    p.Resolve();
    q.Reject("closed");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(rest.IsPending());  // the rest of the chain simply never runs
    // (`owner` is freed now: attaching with it would read freed memory. An
    // owner is given while it lives; its death is what drops the continuation.)
}

TEST_F(PromiseTest, AnOwnerDestroyedLaterInTheFrameStillDropsWhatWaitsOnIt) {
    // Destroy() only queues the owner; the continuations attached meanwhile
    // are dropped with the others once it is gone at the frame's end.
    GameObject* owner = GameObject::Create("screen");
    Promise<> p;
    int calls = 0;
    Object::Destroy(owner);
    p.Then(owner, [&] { ++calls; });
    Engine::RunHeadless(1);
    p.Resolve();
    EXPECT_EQ(calls, 0);
}
