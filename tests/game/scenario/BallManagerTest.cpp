// The ball manager on the real scene and the real pool: the serving tick,
// the physics layers handed out in turn, culling, the moving-ball test and
// the same-layer collision switch.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

class BallManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    }
    // A ball served at `at`, at rest (kinematic, so it stays where it is put).
    Ball* Serve(const Vector3& at) {
        Ball* served = nullptr;
        h.Balls()->RequestBall(BallRequest{at, [&](Ball* b) { served = b; }});
        h.RunUntil([&] { return served != nullptr; }, 1.f);
        if (served) {
            served->m_Rigidbody->SetBodyType(RigidbodyType2D::Kinematic);
            served->m_Rigidbody->SetVelocity(Vector2::zero());
        }
        return served;
    }
    LevelHarness h;
};

// The request is served on a later tick; its action sees the ball reset,
// placed, scaled and counted.
TEST_F(BallManagerTest, RequestIsServedOnALaterTickReadyForItsAction) {
    BallManager* balls = h.Balls();
    GameManager* gm = h.Game();
    int counted = gm->NbActiveBall;
    bool ran = false;
    Vector3 at(1.f, 10.f, 0.f);
    ASSERT_TRUE(balls->RequestBall(BallRequest{at, [&](Ball* b) {
        ran = true;
        EXPECT_EQ(b->transform()->position(), at);
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, balls->m_BallRadius);
        EXPECT_EQ(b->m_BallValue, 1);
        EXPECT_TRUE(b->BallBucketsHitList.empty());
        EXPECT_EQ(b->PoolObjectState(), PoolObjectState::Enabled);
        EXPECT_EQ(gm->NbActiveBall, counted + 1);
    }}));
    EXPECT_FALSE(ran);
    EXPECT_EQ(balls->NbBallRequested(), 1);
    ASSERT_TRUE(h.RunUntil([&] { return ran; }, 1.f));
    EXPECT_EQ(balls->NbBallRequested(), 0);
}

// The first ball of a scene goes on layer 13, then 14, 15, 9, and 13 again.
TEST_F(BallManagerTest, BallsTakeTheFourLayersInTurn) {
    // The three starting balls took 13, 14 and 15.
    const int expected[] = {9, 13, 14, 15, 9};
    for (int layer : expected) {
        Ball* b = Serve(Vector3(0.f, 10.f, 0.f));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->gameObject()->layer(), layer);
    }
}

TEST_F(BallManagerTest, BallsLeavingThePlayAreaGoBackToThePoolOutsideTheMenu) {
    const float half = h.Level()->HalfScreenWidth;
    const float floor = h.Final()->transform()->position().y - 50.f;
    struct Case {
        const char* name;
        Vector3 at;
        bool culled;
    };
    const Case cases[] = {
        {"inside", Vector3(0.f, -20.f, 0.f), false},
        {"above 50", Vector3(0.f, 50.5f, 0.f), true},
        {"beyond the right edge", Vector3(half + 0.5f, -20.f, 0.f), true},
        {"beyond the left edge", Vector3(-half - 0.5f, -20.f, 0.f), true},
        {"just above the floor", Vector3(0.f, floor + 0.5f, 0.f), false},
        {"more than 50 below the final bucket", Vector3(0.f, floor - 0.5f, 0.f), true},
    };
    // In the menu nothing is culled.
    std::vector<Ball*> menu;
    for (const Case& c : cases) menu.push_back(Serve(c.at));
    h.Frames(2);
    for (Ball* b : menu) EXPECT_TRUE(b->gameObject()->activeSelf());
    for (Ball* b : menu) h.Balls()->RemoveBall(b);

    h.General()->StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ball* b = Serve(c.at);
        ASSERT_NE(b, nullptr);
        h.Frames(1);
        EXPECT_EQ(!b->gameObject()->activeSelf(), c.culled);
        EXPECT_EQ(b->PoolObjectState() == PoolObjectState::ReadyToEnable, c.culled);
        h.Balls()->RemoveBall(b);
    }
    EXPECT_EQ(h.Cup(1)->NbBallInside, 0);  // a culled ball is not received anywhere
}

TEST_F(BallManagerTest, MovingBallTestLooksAtEnabledBallsBelowThirtyInUse) {
    BallManager* balls = h.Balls();
    EXPECT_FALSE(balls->HasEnabledMovingBall());
    Ball* b = Serve(Vector3(0.f, 20.f, 0.f));
    ASSERT_NE(b, nullptr);
    h.Frames(1);
    EXPECT_FALSE(balls->HasEnabledMovingBall());  // at rest
    b->m_Rigidbody->SetVelocity(Vector2(0.3f, 0.f));  // squared speed 0.09
    EXPECT_TRUE(balls->HasEnabledMovingBall());
    b->m_Rigidbody->SetVelocity(Vector2(0.2f, 0.f));  // 0.04: below the threshold
    EXPECT_FALSE(balls->HasEnabledMovingBall());
    b->m_Rigidbody->SetVelocity(Vector2(0.3f, 0.f));
    b->m_IsInsideFinal = true;  // balls in the final bucket do not count
    EXPECT_FALSE(balls->HasEnabledMovingBall());
    b->m_IsInsideFinal = false;
    // From 30 balls in use the answer is no without looking.
    std::vector<Ball*> more;
    while (balls->NbLockInstance() < 30) more.push_back(Serve(Vector3(-5.f, 20.f, 0.f)));
    EXPECT_FALSE(balls->HasEnabledMovingBall());
    balls->RemoveBall(more.back());
    EXPECT_TRUE(balls->HasEnabledMovingBall());
}

TEST_F(BallManagerTest, ReduceCollisionSwitchesOnlySameLayerContacts) {
    BallManager* balls = h.Balls();
    balls->ReduceCollision(true);
    for (int a : balls->ballLayers)
        for (int b : balls->ballLayers) EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(a, b), a == b) << a << "," << b;
    balls->ReduceCollision(false);
    for (int a : balls->ballLayers) EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(a, a));
    balls->IgnoreOthers(9, true);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 13));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(13, 14));
}
}  // namespace

namespace {
// A teleport shrinks the ball, moves it beside the goal after 0.2 s and grows
// it back; a second teleport before its next release does nothing.
TEST_F(BallManagerTest, TeleportMovesTheBallOnceUntilItsNextRelease) {
    Ball* b = Serve(Vector3(0.f, 20.f, 0.f));
    ASSERT_NE(b, nullptr);
    h.RunSeconds(0.6f);  // collider grown in
    GameObject* goal = GameObject::Create("Goal");
    goal->transform()->SetPosition(Vector3(4.f, 10.f, 0.f));
    goal->transform()->SetLocalScale(Vector3(2.f, 1.f, 1.f));
    const float radius = b->m_Radius;
    b->TeleportMe(goal->transform(), 1.f);
    EXPECT_TRUE(b->m_IsAlreadyTeleported);
    EXPECT_FALSE(b->m_Collider->enabled());
    h.RunSeconds(0.1f);
    EXPECT_LT(b->transform()->localScale().x, radius);
    h.RunSeconds(0.12f);
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 4.f + 2.f * 0.5f, 0.05f);
    EXPECT_GE(p.y, 10.f - 1.f - 0.05f);
    EXPECT_LE(p.y, 10.f + 0.05f);
    EXPECT_TRUE(b->m_Collider->enabled());
    EXPECT_FALSE(b->m_Rigidbody->isKinematic());
    h.RunSeconds(0.15f);
    EXPECT_NEAR(b->transform()->localScale().x, radius, 1e-4f);
    Vector3 before = b->transform()->position();
    b->m_Rigidbody->SetBodyType(RigidbodyType2D::Kinematic);
    b->TeleportMe(goal->transform(), -1.f);
    h.RunSeconds(0.3f);
    EXPECT_NEAR(b->transform()->position().x, before.x, 0.05f);
}

TEST_F(BallManagerTest, ThrownBallFliesWithoutItsColliderForTheGivenTime) {
    Ball* b = Serve(Vector3(0.f, 20.f, 0.f));
    ASSERT_NE(b, nullptr);
    b->m_Rigidbody->SetBodyType(RigidbodyType2D::Dynamic);
    b->ThrowMe(Vector2(3.f, 8.f), 0.3f);
    EXPECT_FALSE(b->m_Collider->enabled());
    EXPECT_EQ(b->Velocity(), Vector2(3.f, 8.f));
    h.RunSeconds(0.2f);
    EXPECT_FALSE(b->m_Collider->enabled());
    h.RunSeconds(0.15f);
    EXPECT_TRUE(b->m_Collider->enabled());
}
}  // namespace
