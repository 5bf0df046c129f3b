// Reloads a busy scene many times while tweens, sequences, timed sequences,
// event listeners and promise continuations of its objects are in flight.
// Built with AddressSanitizer and UBSan: any callback that reaches a
// destroyed object, or a frame freed twice, fails the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/promise/Promise.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr unsigned kAlive = 0xC0FFEEu;

// Lives across loads: raises a notification every frame and hands out
// promises that it settles a few frames later.
struct Hub : Component {
    Event<int> tick;
    Promise<> nextBeat;
    Promise<int> failing;
    int beats = 0;
    void Awake() override { DontDestroyOnLoad(gameObject()); }
    void Update() override {
        tick.Invoke(Time::frameCount());
        if (++beats % 3 == 0) {
            Promise<> beat = nextBeat;
            nextBeat = Promise<>();
            beat.Resolve();
            Promise<int> f = failing;
            failing = Promise<int>();
            f.Reject("beat lost");
        }
    }
    static Hub* Get() { return FindObjectOfType<Hub>(); }
};

int g_Calls = 0;        // callbacks that ran (on live objects)
int g_ReloadsAsked = 0;

void Touch(unsigned magic) {
    ASSERT_EQ(magic, kAlive);
    ++g_Calls;
}

void RequestReload() {
    ++g_ReloadsAsked;
    SceneManager::LoadScene("busy");
}

// One busy object of the scene: everything it starts refers back to it.
struct Busy : Component {
    unsigned magic = kAlive;
    int index = 0;
    bool flag = false;
    Ref<Busy> peer;

    ~Busy() override { magic = 0; }

    void OnTick(int) { Touch(magic); }

    Routine Waits() {
        co_await WaitForSeconds(0.05f * static_cast<float>(index % 4));
        Touch(magic);
        co_await WaitForSecondsRealtime(0.1f);
        Touch(magic);
        co_await WaitUntil([this] { return flag; });
        Touch(magic);
        co_await Child();
        Touch(magic);
        if (index % 5 == 0) StopAllCoroutines();  // ends at its next wait
        co_await NextFrame();
        Touch(magic);
    }
    Routine Child() {
        co_await WaitFrames(2);
        Touch(magic);
        if (peer && index % 3 == 0) Object::Destroy(peer->gameObject());
    }
    Routine Reloader() {
        co_await WaitForSeconds(0.2f + 0.01f * static_cast<float>(index));
        Touch(magic);
        RequestReload();
        co_await NextFrame();
        Touch(magic);
    }

    void Start() override {
        Hub* hub = Hub::Get();
        hub->tick.Add(this, &Busy::OnTick);
        hub->tick.Add(this, [this](int f) {
            Touch(magic);
            if (f % 7 == index % 7) flag = true;
            if (index == 4 && f % 11 == 0) hub_RemoveSelf();
        });
        hub->nextBeat.Then(this, [this] {
            Touch(magic);
            return Promise<int>::Resolved(index);
        }).Then(this, [this](int) { Touch(magic); });
        hub->failing.Then(this, [this](int) { Touch(magic); }).Catch(this, [this](const PromiseError&) { Touch(magic); });

        Transform* t = transform();
        Tween::Move(t, {static_cast<float>(index), 3.f, 0.f}, 0.1f + 0.02f * static_cast<float>(index))
            .SetEase(Ease::OutBack)
            .SetLink(this)
            .OnUpdate([this] { Touch(magic); })
            .OnComplete([this] {
                Touch(magic);
                Tween::PunchScale(transform(), {0.2f, 0.2f, 0.f}, 0.3f).OnComplete([this] { Touch(magic); });
            });
        Tween::LocalRotate(t, {0, 0, 360}, 0.5f, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Yoyo);
        Sequence::Create()
            .Append(Tween::Scale(t, 1.2f, 0.05f))
            .AppendCallback([this] { Touch(magic); })
            .Append(Tween::Scale(t, 1.f, 0.05f))
            .AppendInterval(0.05f)
            .SetLink(this)
            .SetLoops(3, LoopType::Yoyo)
            .OnComplete([this] { Touch(magic); });
        Tween::Interval(0.07f).SetUpdate(true).SetTarget(this).OnComplete([this] {
            Touch(magic);
            if (index == 2 && Random::Range(0, 3) == 0) RequestReload();  // from inside a tween callback
        });
        if (peer) Tween::Move(peer->transform(), {0, -1, 0}, 0.3f).SetLink(this).OnComplete([this] { Touch(magic); });

        StartCoroutine(Waits());
        if (index == 0) StartCoroutine(Reloader());
    }

    void hub_RemoveSelf() { Hub::Get()->tick.RemoveAll(this); }

    void OnDestroy() override {
        // Half of them clean up after themselves, the others rely on their life token.
        if (index % 2 == 0)
            if (Hub* hub = Hub::Get()) hub->tick.RemoveAll(this);
    }
};

void BuildBusyScene() {
    Busy* previous = nullptr;
    for (int i = 0; i < 12; ++i) {
        GameObject* g = GameObject::Create("busy" + std::to_string(i));
        if (i % 4 == 3 && previous) g->transform()->SetParent(previous->transform());
        auto* b = g->AddComponent<Busy>();
        b->index = i;
        b->peer = previous;
        previous = b;
    }
}

}  // namespace

TEST(SceneReloadUnderSanitizers, ReloadWithEverythingInFlight) {
    LogCapture log;  // the hub's later beats fail with nobody listening: logged, as they should be
    Engine::Reset();
    Random::InitState(42);
    g_Calls = 0;
    g_ReloadsAsked = 0;
    GameObject::Create("hub")->AddComponent<Hub>();
    SceneManager::RegisterScene("busy", BuildBusyScene);
    SceneManager::LoadSceneNow("busy");

    const int startLoads = SceneManager::LoadCount();
    for (int round = 0; round < 60; ++round) {
        Engine::RunHeadless(1 + Random::Range(0, 12));
        if (round % 2 == 0) SceneManager::LoadScene("busy");
        if (round % 9 == 4) Tweens::KillAll(round % 2 == 0);
    }
    Engine::RunHeadless(30);

    EXPECT_GE(SceneManager::LoadCount() - startLoads, 30);
    EXPECT_GT(g_Calls, 1000);  // plenty ran on live objects
    EXPECT_GT(log.Count("Unhandled promise rejection: beat lost"), 0);
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(CoroutineScheduler::ActiveCount(), 0);
}
