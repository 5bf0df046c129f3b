#include "PhysicsFixture.h"

namespace {
// A cup: a floor to rest on and a trigger zone above it.
struct Cup {
    GameObject* floor;
    GameObject* zone;
    ContactLog* log;
};

Cup MakeCup(const Vector2& at) {
    Cup c;
    c.floor = GameObject::Create("Floor");
    c.floor->transform()->SetPosition(at);
    c.floor->AddComponent<BoxCollider2D>(Vector2{4.f, 0.5f});
    c.zone = GameObject::Create("Zone");
    c.zone->transform()->SetPosition(at + Vector2{0.f, 1.f});
    c.zone->AddComponent<BoxCollider2D>(Vector2{4.f, 1.5f})->SetIsTrigger(true);
    c.log = c.zone->AddComponent<ContactLog>();
    return c;
}
}  // namespace

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, BallDroppedIntoCupReportsOneEnterToBothSides) {
    Cup cup = MakeCup({0.f, 0.f});
    GameObject* ball = Ball({0.3f, 6.f});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(3.f);

    auto* ballCollider = ball->GetComponent<Collider2D>();
    EXPECT_EQ(cup.log->Count("TriggerEnter", ballCollider), 1);
    EXPECT_EQ(cup.log->Count("TriggerExit"), 0);
    EXPECT_EQ(ballLog->Count("TriggerEnter", cup.zone->GetComponent<Collider2D>()), 1);
    // It rests on the floor, inside the zone, and the zone did not push it.
    EXPECT_NEAR(Pos(ball).y, 0.25f + 0.25f, 0.05f);
    EXPECT_EQ(ballLog->Count("CollisionEnter", cup.floor->GetComponent<Collider2D>()), 1);
}

// However a collider is switched off, the trigger hears an exit after the
// next step, and a new enter once it is back on.
TEST_F(TriggerTest, SwitchedOffAndOnAgainReportsExitThenNewEnter) {
    struct Case {
        const char* name;
        void (*off)(GameObject*);
        void (*on)(GameObject*);
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(true); }},
        {"object deactivated", [](GameObject* b) { b->SetActive(false); }, [](GameObject* b) { b->SetActive(true); }},
        {"body not simulated", [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); },
         [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"body disabled", [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetEnabled(false); },
         [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Cup cup = MakeCup({0.f, 0.f});
        GameObject* ball = Ball({0.f, 1.f});
        Collider2D* col = ball->GetComponent<Collider2D>();
        Frames(2);
        ASSERT_EQ(cup.log->Count("TriggerEnter", col), 1);

        c.off(ball);
        Frames(2);
        EXPECT_EQ(cup.log->Count("TriggerExit", col), 1);
        EXPECT_EQ(cup.log->Count("TriggerEnter", col), 1);

        c.on(ball);
        Frames(2);
        EXPECT_EQ(cup.log->Count("TriggerEnter", col), 2);
        EXPECT_EQ(cup.log->Count("TriggerExit", col), 1);
    }
}

namespace {
// What a ball does when it enters a trigger.
struct SelfDestroyer : Component {
    bool deactivateInstead = false;
    void OnTriggerEnter2D(Collider2D*) override {
        if (deactivateInstead) gameObject()->SetActive(false);
        else Object::Destroy(gameObject());
    }
};

GameObject* DroppedBall(const Vector2& p) {
    GameObject* g = GameObject::Create("Spawned");
    g->transform()->SetPosition(p);
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>(0.25f);
    return g;
}

// A trigger that drops a new ball from its first callback.
struct Spawner : Component {
    GameObject* spawned = nullptr;
    void OnTriggerEnter2D(Collider2D*) override {
        if (!spawned) spawned = DroppedBall({30.f, 5.f});
    }
};
}  // namespace

// A dozen balls that destroy or park themselves the moment they enter, all in
// the same step, over two overlapping triggers: no crash; each ball is heard
// by the trigger whose callback came first and never by the other (no enter,
// so no exit either); a parked ball's exit reaches the trigger that heard it;
// a destroyed one sends nothing more; a body made inside a callback simulates.
TEST_F(TriggerTest, DestroyingOrDeactivatingFromCallbacksIsSafe) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivate" : "destroy");
        Engine::Reset();
        GameObject* first = Wall({0.f, 0.f}, {20.f, 2.f}, 0, true);
        auto* firstLog = first->AddComponent<ContactLog>();
        auto* spawner = first->AddComponent<Spawner>();
        GameObject* second = Wall({0.f, 0.f}, {20.f, 2.f}, 0, true);
        auto* secondLog = second->AddComponent<ContactLog>();

        std::vector<Ref<GameObject>> balls;
        std::vector<Collider2D*> colliders;
        for (int i = 0; i < 12; ++i) {
            GameObject* b = Ball({-6.f + static_cast<float>(i), 1.5f});
            b->AddComponent<SelfDestroyer>()->deactivateInstead = deactivate;
            balls.emplace_back(b);
            colliders.push_back(b->GetComponent<Collider2D>());
        }
        Seconds(1.f);

        for (size_t i = 0; i < colliders.size(); ++i) {
            SCOPED_TRACE(i);
            const Collider2D* c = colliders[i];
            const int enters1 = firstLog->Count("TriggerEnter", c), enters2 = secondLog->Count("TriggerEnter", c);
            EXPECT_EQ(enters1 + enters2, 1);
            EXPECT_EQ(firstLog->Count("TriggerExit", c), deactivate ? enters1 : 0);
            EXPECT_EQ(secondLog->Count("TriggerExit", c), deactivate ? enters2 : 0);
            if (deactivate) {
                ASSERT_TRUE(balls[i]);
                EXPECT_FALSE(balls[i]->activeSelf());
            } else {
                EXPECT_FALSE(balls[i]);  // gone at the end of its frame
            }
        }
        ASSERT_NE(spawner->spawned, nullptr);
        EXPECT_LT(Pos(spawner->spawned).y, 4.f);  // it fell
    }
}

// Collisions no component listens to are not reported at all; a listener
// added later, or one switched off meanwhile and on again, hears the next.
TEST_F(TriggerTest, CollisionsReachListenersAddedAfterNobodyListened) {
    Wall({0.f, 0.f}, {10.f, 1.f});
    GameObject* ball = Ball({0.f, 3.f});
    Seconds(1.f);  // landed, heard by no one
    auto* late = ball->AddComponent<ContactLog>();
    GameObject* other = Ball({3.f, 3.f});
    auto* sleeper = other->AddComponent<ContactLog>();
    sleeper->SetEnabled(false);
    Seconds(1.f);
    sleeper->SetEnabled(true);
    for (GameObject* g : {ball, other}) g->GetComponent<Rigidbody2D>()->SetPosition(Pos(g) + Vector2{0.f, 2.f});
    Seconds(1.f);
    EXPECT_EQ(late->Count("CollisionEnter"), 1);
    EXPECT_EQ(late->Count("CollisionExit"), 1);
    EXPECT_EQ(sleeper->Count("CollisionEnter"), 1);
    EXPECT_EQ(sleeper->Count("CollisionExit"), 1);
}
