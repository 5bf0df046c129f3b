// The generic pool's bookkeeping, on real balls copied from a template.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/TrailRenderer.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/PoolStateManager.h"

namespace {
using S = PoolObjectState;

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        m_Prefab = std::make_unique<Prefab>("TestBall", [](GameObject* root) { root->AddComponent<Ball>(); });
        m_Manager = GameObject::Create("Pools")->AddComponent<PoolStateManager>();
    }
    void TearDown() override { Engine::Reset(); }

    std::shared_ptr<Pool<Ball>> Make(int startSize, int perFrame) {
        return m_Manager->CreatePool<Ball>(m_Prefab.get(), startSize, perFrame);
    }

    std::unique_ptr<Prefab> m_Prefab;
    PoolStateManager* m_Manager = nullptr;
};

TEST_F(PoolTest, FillsOverFramesAndIsUsableAtOnce) {
    auto pool = Make(120, 50);
    EXPECT_EQ(pool->NbCreated(), 50);
    Ball* first = pool->CreatePoolable(Vector3(1, 2, 0));
    ASSERT_NE(first, nullptr);
    Engine::RunHeadless(1);
    EXPECT_EQ(pool->NbCreated(), 100);
    Engine::RunHeadless(3);
    EXPECT_EQ(pool->NbCreated(), 120);
    // Every element but the one in play is parked: inactive, under the manager.
    int parked = 0;
    for (Ball* b : pool->m_ReadyToEnableObjects) {
        if (!b) continue;
        ++parked;
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_EQ(b->transform()->parent(), m_Manager->transform());
    }
    EXPECT_EQ(parked, 119);
    EXPECT_EQ(pool->NbLockInstance(), 1);
    EXPECT_EQ(pool->NbActiveInstance(), 1);
}

TEST_F(PoolTest, AllAtOnceWhenInstancesPerFrameIsZero) {
    auto pool = Make(30, 0);
    EXPECT_EQ(pool->NbCreated(), 30);
}

TEST_F(PoolTest, HandsOutPlacesAndTakesBack) {
    auto pool = Make(4, 0);
    Ball* b = pool->CreatePoolable(Vector3(3, -4, 0));
    EXPECT_EQ(b->PoolObjectState(), S::Enabled);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->position(), Vector3(3, -4, 0));
    EXPECT_EQ(pool->m_EnabledObjects[static_cast<size_t>(b->Index())], b);
    EXPECT_EQ(pool->m_ReadyToEnableObjects[static_cast<size_t>(b->Index())], nullptr);
    EXPECT_EQ(pool->EnabledObjects().size(), 4u);  // parallel lists keep their length

    b->transform()->SetParent(nullptr);
    b->SetPoolObjectState(S::ReadyToEnable);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->parent(), m_Manager->transform());
    EXPECT_EQ(pool->NbActiveInstance(), 0);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    // The last index given back is the next one handed out.
    EXPECT_EQ(pool->CreatePoolable(Vector3::zero()), b);
}

TEST_F(PoolTest, GrowsPastItsStartSizeWhenEveryElementIsInUse) {
    auto pool = Make(3, 0);
    std::set<Ball*> seen;
    for (int i = 0; i < 5; ++i) seen.insert(pool->CreatePoolable(Vector3::zero()));
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(pool->NbCreated(), 5);
    EXPECT_EQ(pool->NbLockInstance(), 5);
    EXPECT_EQ(pool->NbActiveInstance(), 5);
}

// The counters follow the state table exactly, ReadyToDisable included.
TEST_F(PoolTest, StateTransitionsKeepTheExactCounts) {
    struct Case {
        const char* name;
        std::vector<S> states;  // applied in turn to an element just handed out (Enabled)
        int active, lock;
    };
    const Case cases[] = {
        {"in play", {}, 1, 1},
        {"given back", {S::ReadyToEnable}, 0, 0},
        {"ready to disable: slot reusable, still counted", {S::ReadyToDisable}, 1, 0},
        {"ready to disable then parked", {S::ReadyToDisable, S::ReadyToEnable}, 0, 0},
        {"given back twice", {S::ReadyToEnable, S::ReadyToEnable}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pool = Make(2, 0);
        Ball* b = pool->CreatePoolable(Vector3::zero());
        for (S s : c.states) b->SetPoolObjectState(s);
        EXPECT_EQ(pool->NbActiveInstance(), c.active);
        EXPECT_EQ(pool->NbLockInstance(), c.lock);
        // The element stands in exactly one list, the one of its state.
        size_t i = static_cast<size_t>(b->Index());
        int in = (pool->m_EnabledObjects[i] == b) + (pool->m_ReadyToDisableObjects[i] == b) +
                 (pool->m_ReadyToEnableObjects[i] == b);
        EXPECT_EQ(in, 1);
        EXPECT_EQ((*pool->m_PoolObjectStates[b->PoolObjectState()])[i], b);
    }
}

TEST_F(PoolTest, ReadyToDisableElementIsReusedWhenItsSlotIsTaken) {
    auto pool = Make(1, 0);
    Ball* b = pool->CreatePoolable(Vector3::zero());
    b->SetPoolObjectState(S::ReadyToDisable);
    EXPECT_TRUE(b->gameObject()->activeSelf());  // still visible
    EXPECT_EQ(pool->CreatePoolable(Vector3::zero()), b);
    EXPECT_EQ(b->PoolObjectState(), S::Enabled);
    EXPECT_EQ(pool->NbCreated(), 1);
}

// A ball destroyed in play leaves the pool: it no longer counts as locked, is
// never handed out again, and its slot takes a fresh ball.
TEST_F(PoolTest, DestroyedElementLeavesThePoolAndItsSlotIsRefilled) {
    auto pool = Make(2, 0);
    Ball* a = pool->CreatePoolable(Vector3::zero());
    Ball* b = pool->CreatePoolable(Vector3::zero());
    ASSERT_EQ(pool->NbLockInstance(), 2);
    int slot = a->Index();
    uint64_t destroyedId = a->GetInstanceID();
    Object::Destroy(a->gameObject());
    Engine::RunHeadless(1);  // destruction happens at the end of the frame
    EXPECT_EQ(pool->NbLockInstance(), 1);
    EXPECT_EQ(pool->NbActiveInstance(), 1);
    for (auto* list : {&pool->m_EnabledObjects, &pool->m_ReadyToDisableObjects, &pool->m_ReadyToEnableObjects})
        EXPECT_EQ((*list)[static_cast<size_t>(slot)], nullptr);

    Ball* fresh = pool->CreatePoolable(Vector3::zero());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetInstanceID(), destroyedId);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->Index(), slot);
    EXPECT_EQ(pool->NbCreated(), 2);  // the slot was reused, the pool did not grow
    EXPECT_EQ(pool->NbLockInstance(), 2);
}

TEST_F(PoolTest, RetiredElementsNeverComeBackAndRetiringTwiceIsHarmless) {
    auto pool = Make(3, 0);
    Ball* a = pool->CreatePoolable(Vector3::zero());
    uint64_t retiredId = a->GetInstanceID();  // a freed ball's address may be reused, its id not
    pool->Retire(a);
    pool->Retire(a);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    EXPECT_EQ(pool->NbActiveInstance(), 0);
    a->SetPoolObjectState(S::ReadyToEnable);  // no longer the pool's business
    EXPECT_EQ(pool->NbActiveInstance(), 0);
    Object::Destroy(a->gameObject());
    Engine::RunHeadless(1);
    for (int i = 0; i < 6; ++i) {
        Ball* b = pool->CreatePoolable(Vector3::zero());
        EXPECT_NE(b->GetInstanceID(), retiredId);
        EXPECT_TRUE(b->IsAlive());
    }
    EXPECT_EQ(pool->NbLockInstance(), 6);
}

TEST_F(PoolTest, ParkedElementDestroyedIsReplacedOnRequest) {
    auto pool = Make(1, 0);
    Ball* parked = pool->m_ReadyToEnableObjects[0];
    uint64_t parkedId = parked->GetInstanceID();
    Object::Destroy(parked->gameObject());
    Engine::RunHeadless(1);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    Ball* b = pool->CreatePoolable(Vector3::zero());
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->GetInstanceID(), parkedId);
    EXPECT_EQ(pool->NbCreated(), 1);
}

TEST_F(PoolTest, DisposeDestroysEveryElementAndClearsTheLists) {
    auto pool = Make(5, 0);
    Ball* inPlay = pool->CreatePoolable(Vector3::zero());
    Ref<Ball> ref(inPlay);
    pool->Dispose();
    EXPECT_EQ(pool->NbCreated(), 0);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    Engine::RunHeadless(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(m_Manager->transform()->childCount(), 0);
}
}  // namespace

// The trails' emitting flag is written only when the answer changes: a fever
// trail shown since must still get it, even when the answer is the same.
TEST(BallTrailTest, EmittingReachesTrailsShownSinceTheLastChange) {
    Engine::Reset();
    GameObject* root = GameObject::Create("Ball");
    auto* trail = root->AddComponent<TrailRenderer>();
    GameObject* feverObject = GameObject::Create("FeverTrail", root->transform());
    auto* fever = feverObject->AddComponent<TrailRenderer>();
    feverObject->SetActive(false);
    trail->emitting = fever->emitting = false;
    auto* ball = root->AddComponent<Ball>();
    ball->m_TrailRenderers = {trail, fever};

    ball->EmitTrail(true);
    EXPECT_TRUE(trail->emitting);
    EXPECT_FALSE(fever->emitting) << "a hidden trail is left as it is";
    ball->FeverOn();
    ball->EmitTrail(true);
    EXPECT_TRUE(fever->emitting);
    ball->EmitTrail(false);
    EXPECT_FALSE(trail->emitting);
    EXPECT_FALSE(fever->emitting);

    ball->FeverOff();
    fever->emitting = true;  // hidden with a stale flag
    ball->EmitTrail(false);
    ball->FeverOn();
    ball->EmitTrail(false);
    EXPECT_FALSE(fever->emitting) << "shown again, it takes the same answer";
    Engine::Reset();
}

// An idle ball leaves the Update loop; setting one of its timers brings it back.
TEST(BallTrailTest, AnIdleBallResumesWhenATimerIsSet) {
    Engine::Reset();
    auto* ball = GameObject::Create("Ball")->AddComponent<Ball>();
    Engine::RunHeadless(2);
    EXPECT_TRUE(ball->updatePaused());
    ball->ScaleInCollider(0.f);
    EXPECT_FALSE(ball->updatePaused());
    Engine::RunHeadless(30);
    EXPECT_FLOAT_EQ(ball->m_RadiusCollider, Ball::kColliderRadius);
    EXPECT_TRUE(ball->updatePaused());
    Engine::Reset();
}
