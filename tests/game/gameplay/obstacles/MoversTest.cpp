// The obstacles that move balls or move themselves, under real physics: the
// bumper's throw, the sliding gate, the teleporters and the spinning blades.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/gameplay/obstacles/SpinningBlades.h"
#include "game/gameplay/obstacles/Teleporter.h"
#include "tests/game/gameplay/obstacles/ObstacleFixture.h"

namespace {

using MoversTest = ObstacleFixture;

// The thrown ball's flight peaks at the target, whichever side it is on.
TEST_F(MoversTest, BumperThrowsTheBallSoThatItsApexIsTheTarget) {
    struct Case {
        float bumperX, targetX, targetY;
    };
    const Case cases[] = {{0.f, 4.f, 34.f}, {2.f, -5.f, 30.f}, {-3.f, -3.f, 38.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.targetX << ", " << c.targetY << ")");
        Bumper* bumper = Make<Bumper>(ObstacleTemplates::BumperName, Vector3(c.bumperX, 12.f, 0.f));
        ASSERT_NE(bumper, nullptr);
        bumper->Init(2.5f, 2.f, Vector2(c.targetY, c.targetY), Vector2(c.targetX, c.targetX), false);
        EXPECT_TRUE(HasFlag(bumper->FlagType, EObstacleFlag::Bumper));
        const int throws = bumper->m_NbrHitted;
        ASSERT_GT(throws, 0);

        Ball* ball = Serve(Vector3(c.bumperX, 16.f, 0.f), false);
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(h.RunUntil([&] { return ball->Velocity().y > 0.f; }, 2.f));
        EXPECT_EQ(bumper->m_NbrHitted, throws - 1);
        // Follow the flight up to its highest point.
        Vector3 apex = ball->transform()->position();
        float flight = 0.f;
        while (ball->Velocity().y > 0.f && flight < 4.f) {
            h.Frames(1);
            flight += LevelHarness::kStep;
            if (ball->transform()->position().y > apex.y) apex = ball->transform()->position();
        }
        EXPECT_NEAR(apex.y, c.targetY, 0.35f);
        EXPECT_NEAR(apex.x, c.targetX, 0.3f);
        // The collider was off on the way up and is back at the top.
        EXPECT_TRUE(ball->m_Collider->enabled());
        h.Balls()->RemoveBall(ball);
        Object::Destroy(bumper->gameObject());
        h.Frames(1);
    }
}

TEST_F(MoversTest, SpentBumperOnlyRemembersTheBall) {
    Bumper* bumper = Make<Bumper>(ObstacleTemplates::BumperName, Vector3(0.f, 12.f, 0.f));
    ASSERT_NE(bumper, nullptr);
    bumper->Init(2.5f, 2.f, Vector2(30.f, 31.f), Vector2(-4.f, 4.f), true);
    EXPECT_EQ(bumper->m_Mysterytext->activeSelf(), true);
    bumper->m_NbrHitted = 0;
    Ball* ball = Serve(Vector3(0.f, 12.f, 0.f));
    ASSERT_NE(ball, nullptr);
    ball->m_Rigidbody->SetBodyType(RigidbodyType2D::Dynamic);
    ball->SetVelocity(Vector2(0.f, -3.f));
    bumper->ActivateObstacle(ball);
    EXPECT_TRUE(bumper->HasHit(ball));
    EXPECT_FLOAT_EQ(ball->Velocity().y, -3.f);
    EXPECT_TRUE(ball->m_Collider->enabled());
    EXPECT_FALSE(bumper->m_Mysterytext->activeSelf());  // revealed all the same
}

TEST_F(MoversTest, SlidingGateTravelsItsLaneWithItsRailsUntilABallGoesThrough) {
    Multiplicator* gate = Make<Multiplicator>(ObstacleTemplates::MultiplicatorOscillateName, Vector3(1.f, 30.f, 0.f));
    ASSERT_NE(gate, nullptr);
    LevelData data = Data({2});
    data.Width = 15.f;
    gate->Init(4.f, 2.f, &data, false);
    Oscillate* slide = gate->m_oscillateComp;
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(HasFlag(gate->FlagType, EObstacleFlag::Multiplicator | EObstacleFlag::Oscillate));
    EXPECT_TRUE(slide->Oscilliated());
    EXPECT_FLOAT_EQ(gate->Size().x, 4.f);
    // The catalogue's side walls are 1 thick (inner face at 7): the rail
    // turns back 1.2 short of the wall, at x = 3.55.
    EXPECT_FLOAT_EQ(slide->m_posXMax, Oscillate::TurningPoint(5.5f, 4.f, 1.f));
    EXPECT_NEAR(slide->m_posXMax, 3.55f, 1e-4f);
    EXPECT_FLOAT_EQ(slide->m_speed, h.Game()->m_VitesseOscilatte);
    // Two rails 0.5 thick at +-2, overhanging the gate by 0.2.
    ASSERT_EQ(slide->m_Rails.size(), 2u);
    for (GameObject* rail : slide->m_Rails) {
        auto* wall = rail->GetComponent<PatternWall>();
        ASSERT_NE(wall, nullptr);
        EXPECT_NEAR(wall->Length(), 2.4f, 1e-4f);
        EXPECT_NEAR(std::fabs(rail->transform()->position().x - gate->transform()->position().x), 2.f, 1e-4f);
    }

    // It sweeps the whole lane, turning back at +-3.55.
    float lo = 100.f, hi = -100.f;
    for (int i = 0; i < 60 * 14; ++i) {
        h.Frames(1);
        float x = gate->transform()->position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        float railX = slide->m_Rails[0]->transform()->position().x;
        ASSERT_NEAR(std::fabs(railX - x), 2.f, 1e-3f);  // the rails go with it
    }
    EXPECT_NEAR(lo, -3.55f, 0.1f);
    EXPECT_NEAR(hi, 3.55f, 0.1f);

    // A ball through the gate stops it for good.
    Ball* ball = Serve(Vector3(gate->transform()->position().x, 30.f, 0.f));
    ASSERT_NE(ball, nullptr);
    gate->ActivateObstacle(ball);
    EXPECT_FALSE(slide->Oscilliated());
    float x = gate->transform()->position().x;
    h.RunSeconds(1.f);
    EXPECT_FLOAT_EQ(gate->transform()->position().x, x);
}

TEST_F(MoversTest, TeleporterSendsTheBallOutOfItsPartnerAtTheSameRelativePlace) {
    Teleporter* a = Make<Teleporter>(ObstacleTemplates::TeleporterName, Vector3(-4.f, 30.f, 0.f));
    Teleporter* b = Make<Teleporter>(ObstacleTemplates::TeleporterName, Vector3(4.f, 18.f, 0.f));
    ASSERT_TRUE(a && b);
    a->Init(Vector2(3.f, 2.f), b);
    b->Init(Vector2(3.f, 2.f), a);
    EXPECT_FLOAT_EQ(b->m_N1->transform()->lossyScale().x, 3.f);

    // Entering A half way to its left edge, it leaves B half way to B's left edge.
    Ball* ball = Serve(Vector3(-4.75f, 33.f, 0.f), false);
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return ball->m_IsAlreadyTeleported; }, 2.f));
    h.RunSeconds(0.25f);
    EXPECT_NEAR(ball->transform()->position().x, 4.f - 0.75f, 0.2f);
    EXPECT_LT(ball->transform()->position().y, 19.f);
    EXPECT_EQ(a->m_maxAmountBall, 99);
    // Landing inside B does not send it back, but uses one of B's count.
    h.RunSeconds(0.5f);
    EXPECT_LT(ball->transform()->position().y, 18.f);
    EXPECT_GT(ball->transform()->position().x, 0.f);
    EXPECT_EQ(b->m_maxAmountBall, 99);

    // A spent teleporter lets balls through.
    a->m_maxAmountBall = 0;
    Ball* other = Serve(Vector3(-4.f, 33.f, 0.f), false);
    ASSERT_NE(other, nullptr);
    h.RunSeconds(1.2f);
    EXPECT_FALSE(other->m_IsAlreadyTeleported);
    EXPECT_LT(other->transform()->position().x, 0.f);
    EXPECT_LT(other->transform()->position().y, 29.f);
}

// Three blades of a level 15 wide (4.4 long at -4.7, 0, 4.7, pinned at
// their right ends): a stream of balls turns them, the springs hold their
// pins, and nothing hangs them down.
TEST_F(MoversTest, BladesTurnOnTheirPinsUnderAStreamAndStayInPlace) {
    const float xs[] = {-4.7f, 0.f, 4.7f};
    std::vector<SpinningBlades*> blades;
    for (float x : xs) {
        SpinningBlades* blade = Make<SpinningBlades>(ObstacleTemplates::SpinningBladesName, Vector3(x, 25.f, 0.f));
        ASSERT_NE(blade, nullptr);
        blade->Init(4.4f, 0.5f);
        blades.push_back(blade);
    }
    h.Frames(2);
    auto pinOffset = [](const SpinningBlades* b) {
        return (b->m_Joint->worldAnchor() - b->m_Joint->worldConnectedAnchor()).magnitude();
    };
    for (size_t i = 0; i < blades.size(); ++i) {
        EXPECT_FLOAT_EQ(blades[i]->m_N1->transform()->lossyScale().x, 4.4f);
        EXPECT_FLOAT_EQ(blades[i]->m_Body->gravityScale(), 0.f);
        Vector2 pin = blades[i]->m_Joint->worldConnectedAnchor();
        EXPECT_NEAR(pin.x, xs[i] + 2.2f, 1e-3f);
        EXPECT_NEAR(pin.y, 25.f, 1e-3f);
        EXPECT_NEAR(pinOffset(blades[i]), 0.f, 0.05f);
    }
    // Nothing touches them yet: they turn slowly on their pins, never still.
    h.RunSeconds(1.f);
    for (SpinningBlades* b : blades) {
        EXPECT_GT(std::fabs(b->m_Body->angularVelocity()), 0.5f * SpinningBlades::kIdleSpin);
        EXPECT_NEAR(pinOffset(b), 0.f, 0.15f);
    }

    // A stream over every blade's free half.
    for (int k = 0; k < 30; ++k)
        for (float x : xs)
            h.Balls()->RequestBall(
                BallRequest{Vector3(x - 1.2f + 0.05f * static_cast<float>(k % 5), 29.f + 0.3f * static_cast<float>(k % 3), 0.f), {}});
    float turned[3] = {0.f, 0.f, 0.f};
    float offset[3] = {0.f, 0.f, 0.f};
    for (int f = 0; f < 60 * 4; ++f) {
        h.Frames(1);
        for (size_t i = 0; i < blades.size(); ++i) {
            turned[i] += std::fabs(blades[i]->m_Body->angularVelocity()) * LevelHarness::kStep;
            offset[i] = std::max(offset[i], pinOffset(blades[i]));
        }
    }
    for (size_t i = 0; i < blades.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(turned[i], 60.f);   // degrees: the stream swung it down and round
        EXPECT_LT(offset[i], 1.5f);   // the spring held its pin near its place
    }
    // The stream is through: no ball stays up on a blade, and the pins are back.
    h.RunSeconds(3.f);
    for (Ball* ball : h.Balls()->Balls) EXPECT_LT(ball->transform()->position().y, 24.f);
    for (SpinningBlades* b : blades) EXPECT_LT(pinOffset(b), 0.15f);  // the slow idle turn pulls it a tenth out
}

}  // namespace
