#include "PhysicsFixture.h"

#include "engine/core/Log.h"

class LayerTest : public PhysicsTest {
protected:
    static constexpr int kBall = 9, kShelf = 13;
};

TEST_F(LayerTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Wall"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("NoStartArea"), 10);
    for (int layer : {9, 13, 14, 15}) EXPECT_EQ(LayerMask::NameToLayer(LayerMask::LayerToName(layer)), layer);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"UI", "NoStartArea"}), (1 << 5) | (1 << 10));

    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask({"Wall", "Wal"}), 1 << 8);
    EXPECT_TRUE(log.Contains("\"Wal\""));
}

// A ball resting on a shelf of another layer: switching the pair off, in
// either order of the arguments, or moving the resting ball onto an ignored
// layer, drops it through at once; switching back on catches the next ball.
TEST_F(LayerTest, IgnoringAPairStopsCollisionsBothWaysForExistingBodies) {
    struct Case {
        const char* name;
        void (*switchOff)(GameObject* ball);
    };
    const Case cases[] = {
        {"shelf, ball", [](GameObject*) { Physics2D::IgnoreLayerCollision(kShelf, kBall); }},
        {"ball, shelf", [](GameObject*) { Physics2D::IgnoreLayerCollision(kBall, kShelf); }},
        {"ball moved to an ignored layer", [](GameObject* ball) {
             Physics2D::IgnoreLayerCollision(14, kShelf);
             ball->SetLayer(14);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Wall({0.f, 0.f}, {6.f, 0.5f}, kShelf);
        GameObject* ball = Ball({0.f, 1.f}, 0.25f, kBall);
        Seconds(2.f);  // settled, asleep
        ASSERT_NEAR(Pos(ball).y, 0.5f, 0.05f);
        ASSERT_FALSE(ball->GetComponent<Rigidbody2D>()->IsAwake());

        c.switchOff(ball);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kShelf, ball->layer()));
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ball->layer(), kShelf));
        Seconds(0.5f);
        EXPECT_LT(Pos(ball).y, -0.5f);
    }

    Physics2D::IgnoreLayerCollision(kBall, kShelf, true);
    Physics2D::IgnoreLayerCollision(kShelf, kBall, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBall, kShelf));
    GameObject* ball = Ball({0.f, 1.f}, 0.25f, kBall);
    Seconds(1.f);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.05f);
}

TEST_F(LayerTest, ResetRestoresEveryPair) {
    Physics2D::IgnoreLayerCollision(kBall, kBall);
    Physics2D::SetGravity({0.f, -30.f});
    Engine::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBall, kBall));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(kBall), Physics2D::AllLayers);
    EXPECT_EQ(Physics2D::gravity(), Vector2(0.f, -9.81f));
}

// The free-spot search of a level: a circle that overlaps only colliders on
// layers outside its mask finds nothing.
TEST_F(LayerTest, OverlapQueriesRespectTheirMask) {
    const int wall = LayerMask::NameToLayer("Wall");
    GameObject* w = Wall({0.f, 0.f}, {1.f, 1.f}, wall);
    GameObject* other = Wall({3.f, 0.f}, {1.f, 1.f}, 0);
    GameObject* zone = Wall({6.f, 0.f}, {1.f, 1.f}, wall, true);
    const int wallMask = LayerMask::GetMask({"Wall"});

    EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0.f}, 0.5f, wallMask), w->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({3.f, 0.f}, 1.f, wallMask), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({3.f, 0.f}, 1.f, ~wallMask), other->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({1.6f, 0.f}, 0.5f, Physics2D::AllLayers), nullptr);  // in the gap
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0.f}, 1.2f, Physics2D::AllLayers).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.2f}), other->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapBoxAll({3.f, 0.f}, {8.f, 0.2f}, 0.f, wallMask).size(), 2u);

    // Triggers count unless the queries are told otherwise.
    EXPECT_EQ(Physics2D::OverlapCircle({6.f, 0.f}, 0.1f, wallMask), zone->GetComponent<Collider2D>());
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircle({6.f, 0.f}, 0.1f, wallMask), nullptr);
    Physics2D::SetQueriesHitTriggers(true);

    // The query sees a wall moved this frame, before any step ran, and not a
    // switched-off one.
    w->transform()->SetPosition(Vector3(10.f, 0.f, 0.f));
    EXPECT_EQ(Physics2D::OverlapCircle({10.f, 0.f}, 0.2f, wallMask), w->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 0.2f, wallMask), nullptr);
    w->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircle({10.f, 0.f}, 0.2f, wallMask), nullptr);
}
