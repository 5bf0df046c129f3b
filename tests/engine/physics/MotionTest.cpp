#include "PhysicsFixture.h"

#include <cmath>

class MotionTest : public PhysicsTest {};

// Fever runs the game at three times its speed: per second of real time a
// ball covers three times the ground, and a falling ball follows exactly the
// path it would have taken in three seconds at normal speed.
TEST_F(MotionTest, TimeScaleThreeMovesBallsThreeTimesAsFarPerRealSecond) {
    auto run = [](float scale, float realSeconds, bool gravity) {
        Engine::Reset();
        Time::SetTimeScale(scale);
        GameObject* ball = Ball({0.f, 0.f});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        if (!gravity) {
            rb->SetGravityScale(0.f);
            rb->SetVelocity({2.f, 0.f});
        }
        Engine::RunHeadless(static_cast<int>(realSeconds * 60.f + 0.5f));
        return Pos(ball);
    };
    EXPECT_NEAR(run(1.f, 1.f, false).x, 2.f, 1e-3f);
    EXPECT_NEAR(run(3.f, 1.f, false).x, 6.f, 1e-3f);
    const Vector2 slow = run(1.f, 3.f, true);
    const Vector2 fast = run(3.f, 1.f, true);
    EXPECT_LT(slow.y, -30.f);
    EXPECT_NEAR(fast.y, slow.y, 1e-3f);
}

// A slow frame runs a bounded number of steps; the rest of its time is dropped.
TEST_F(MotionTest, ASlowFrameCannotSpiral) {
    GameObject* ball = Ball({0.f, 0.f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetVelocity({1.f, 0.f});
    Engine::StepHeadless(2.f);  // a two-second hitch
    EXPECT_NEAR(Pos(ball).x, static_cast<float>(Engine::maxFixedStepsPerFrame) * Time::fixedDeltaTime(), 1e-3f);
}

// A bumper computes its throw from the world's gravity: a ball thrown with
// the launch speed for a height h peaks there.
TEST_F(MotionTest, GravityIsReadableAndDrivesThrows) {
    Physics2D::SetGravity({0.f, -20.f});
    const float g = Physics2D::gravity().y;
    const float h = 5.f;
    GameObject* ball = Ball({0.f, 0.f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0.f, std::sqrt(-2.f * g * h)});
    float peak = 0.f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        peak = std::max(peak, Pos(ball).y);
    }
    EXPECT_NEAR(peak, h, 0.15f);  // fixed steps peak a little early
}

// Spinning blades hang on a spring at one end: struck, the blade turns about
// that end while the spring keeps the end near its world point.
TEST_F(MotionTest, SpringJointKeepsABladeTurningAroundItsAnchor) {
    GameObject* blade = GameObject::Create("Blade");
    blade->transform()->SetPosition(Vector3(0.f, 0.f, 0.f));
    auto* rb = blade->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetAngularDrag(0.f);
    blade->AddComponent<BoxCollider2D>(Vector2{3.f, 0.3f});
    auto* spring = blade->AddComponent<SpringJoint2D>();
    spring->SetAnchor({1.5f, 0.f});
    spring->SetConnectedAnchor({1.5f, 0.f});
    spring->SetDampingRatio(0.7f);
    spring->SetFrequency(1.f);
    Frames(1);
    EXPECT_NEAR(spring->distance(), 0.f, 1e-5f);

    // A ball strikes the free end from above.
    GameObject* ball = Ball({-1.3f, 3.f}, 0.25f);
    ball->GetComponent<Rigidbody2D>()->SetMass(2.f);
    float turned = 0.f, worstDrift = 0.f;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        turned = std::max(turned, std::fabs(rb->rotation()));
        worstDrift = std::max(worstDrift, Vector2::Distance(spring->worldAnchor(), {1.5f, 0.f}));
    }
    // Still turning after three seconds, its pinned end never far from the
    // spring's point (a free blade spinning about its middle would swing that
    // end 3 units away).
    EXPECT_GT(turned, 180.f);
    EXPECT_GT(std::fabs(rb->angularVelocity()), 30.f);
    EXPECT_LT(worstDrift, 0.4f);
}

namespace {
struct CollisionProbe : Component {
    std::vector<Collision2D> enters;
    int exits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { enters.push_back(c); }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};
}  // namespace

// What each side hears when a ball lands on a floor and is then lifted off.
TEST_F(MotionTest, CollisionCallbacksDescribeTheContactFromEachSide) {
    GameObject* floor = Wall({0.f, 0.f}, {10.f, 1.f});
    auto* floorProbe = floor->AddComponent<CollisionProbe>();
    GameObject* ball = Ball({0.f, 3.f});
    auto* ballProbe = ball->AddComponent<CollisionProbe>();
    Seconds(1.f);

    ASSERT_EQ(ballProbe->enters.size(), 1u);
    ASSERT_EQ(floorProbe->enters.size(), 1u);
    const Collision2D& b = ballProbe->enters[0];
    EXPECT_EQ(b.collider, floor->GetComponent<Collider2D>());
    EXPECT_EQ(b.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(b.gameObject, floor);
    EXPECT_EQ(b.rigidbody, nullptr);
    EXPECT_EQ(b.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_GT(b.relativeVelocity.y, 5.f);  // the floor comes up at the falling ball
    ASSERT_GE(b.contactCount, 1);
    EXPECT_NEAR(b.GetContact(0).normal.y, 1.f, 1e-3f);  // pushes the ball up
    EXPECT_NEAR(b.GetContact(0).point.y, 0.5f, 0.05f);
    const Collision2D& f = floorProbe->enters[0];
    EXPECT_EQ(f.gameObject, ball);
    EXPECT_NEAR(f.GetContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_LT(f.relativeVelocity.y, -5.f);

    ball->transform()->SetPosition(Vector3(0.f, 5.f, 0.f));
    Frames(2);
    EXPECT_EQ(ballProbe->exits, 1);
    EXPECT_EQ(floorProbe->exits, 1);
}

// The thin walls and ramps a level is built of hold balls from either side:
// a turned box, a two-point edge and a bent edge line.
TEST_F(MotionTest, RampsAndSegmentsHoldBallsFromBothSides) {
    struct Case {
        const char* name;
        void (*build)(GameObject*);
    };
    const Case cases[] = {
        {"turned box", [](GameObject* g) { g->AddComponent<BoxCollider2D>(Vector2{6.f, 0.2f}); }},
        {"edge", [](GameObject* g) { g->AddComponent<EdgeCollider2D>()->SetPoints({{-3.f, 0.f}, {3.f, 0.f}}); }},
        {"bent edge", [](GameObject* g) { g->AddComponent<EdgeCollider2D>()->SetPoints({{-3.f, 0.f}, {0.f, 0.f}, {3.f, 0.f}}); }},
    };
    for (const Case& c : cases) {
        for (float side : {1.f, -1.f}) {
            SCOPED_TRACE(std::string(c.name) + (side > 0 ? " from above" : " from below"));
            Engine::Reset();
            Physics2D::SetGravity({0.f, -9.81f * side});
            GameObject* ramp = GameObject::Create("Ramp");
            ramp->transform()->SetEulerAngles({0.f, 0.f, -10.f});
            c.build(ramp);
            GameObject* ball = Ball({0.f, 1.f * side});
            Seconds(0.7f);
            // It lands and rolls down the slope (to +x), on the side it came from.
            EXPECT_GT(Pos(ball).y * side, 0.f);
            EXPECT_GT(Pos(ball).x * side, 0.05f);
        }
    }
}
