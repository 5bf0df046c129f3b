// Box2D's step timers are replaced by stand-ins that read no clock: the
// world's profile, which only those timers fill, stays at zero while the
// simulation itself runs as before.
#include <chrono>
#include <thread>

#include "engine/physics/PhysicsWorld_internal.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

TEST_F(PhysicsTest, BoxStepTimersReadNoClockWhileTheWorldSteps) {
    Wall({0.f, -0.5f}, {20.f, 1.f});
    GameObject* first = nullptr;
    for (int i = 0; i < 40; ++i) {
        GameObject* b = Ball({-5.f + 0.6f * static_cast<float>(i % 20), 2.f + 0.6f * static_cast<float>(i / 20)});
        if (!first) first = b;
    }
    const float startY = Pos(first).y;
    Frames(30);
    EXPECT_LT(Pos(first).y, startY - 0.5f);  // the balls fell: the world did step

    const b2Profile& p = PhysicsWorld::Get().world().GetProfile();
    EXPECT_EQ(p.step, 0.f);
    EXPECT_EQ(p.solve, 0.f);
    EXPECT_EQ(p.collide, 0.f);
    EXPECT_EQ(p.solveTOI, 0.f);

    b2Timer t;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(t.GetMilliseconds(), 0.f);
}

}  // namespace
