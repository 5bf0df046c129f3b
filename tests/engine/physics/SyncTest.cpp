#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld_internal.h"

class SyncTest : public PhysicsTest {};

// However a ball's transform is written between steps, the body starts the
// next step from there, keeps its velocity, and writes its new pose back.
TEST_F(SyncTest, TransformWritesMoveTheBodyBeforeTheNextStep) {
    GameObject* holder = GameObject::Create("Holder");
    struct Case {
        const char* name;
        // Writes the transform; returns where the ball now is.
        Vector2 (*write)(GameObject* ball, GameObject* holder);
    };
    const Case cases[] = {
        {"set directly",
         [](GameObject* b, GameObject*) {
             b->transform()->SetPosition(Vector3(5.f, 10.f, 0.f));
             return Vector2{5.f, 10.f};
         }},
        {"re-parented at a local pose",
         [](GameObject* b, GameObject* h) {
             h->transform()->SetPosition(Vector3(-4.f, 20.f, 0.f));
             b->transform()->SetParent(h->transform(), false);
             b->transform()->SetLocalPosition(Vector3(1.f, 0.f, 0.f));
             return Vector2{-3.f, 20.f};
         }},
        {"parent moved",
         [](GameObject* b, GameObject* h) {
             b->transform()->SetParent(h->transform(), true);
             h->transform()->Translate(Vector3(2.f, 3.f, 0.f));
             return Pos(b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ball = Ball({0.f, 0.f});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0.f);
        rb->SetVelocity({1.f, 0.f});
        Frames(1);
        const Vector2 at = c.write(ball, holder);
        Frames(1);
        // One step of 1/60 s at 1 unit/s from the written spot.
        EXPECT_NEAR(rb->position().x, at.x + 1.f / 60.f, 1e-3f);
        EXPECT_NEAR(rb->position().y, at.y, 1e-3f);
        EXPECT_NEAR(Pos(ball).x, rb->position().x, 1e-4f);
        EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
        Object::Destroy(ball);
        Frames(1);
    }
}

// The body writes x, y and its turn about z; the object's z and its tilt
// out of the plane (a ball's random look) stay as they were.
TEST_F(SyncTest, DynamicBodiesWriteTheirPoseBack) {
    GameObject* ball = Ball({0.f, 0.f});
    const Quaternion tilt = Quaternion::Euler(30.f, 40.f, 0.f);
    ball->transform()->SetPositionAndRotation(Vector3(0.f, 0.f, 2.5f), tilt);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetAngularDrag(0.f);
    rb->SetVelocity({3.f, 0.f});
    rb->SetAngularVelocity(90.f);
    Seconds(1.f);

    const Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 3.f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 2.5f);
    // The body turns by what the tilt itself turns about z, plus 90 degrees.
    EXPECT_NEAR(rb->rotation(), tilt.zAngle() + 90.f, 0.1f);
    const Quaternion expected = Quaternion::AngleAxis(90.f, Vector3::forward()) * tilt;
    const Quaternion q = ball->transform()->rotation();
    EXPECT_NEAR(std::fabs(q.x * expected.x + q.y * expected.y + q.z * expected.z + q.w * expected.w), 1.f, 1e-4f);
}

// A ball on a floor rests on its collider's radius: growing the radius (as
// pooled balls do when they appear) or the object's scale lifts it, without
// ending and restarting its contact.
TEST_F(SyncTest, CollidersFollowRadiusAndScale) {
    Wall({0.f, 0.f}, {10.f, 1.f});
    GameObject* ball = Ball({0.f, 0.6f}, 0.1f);
    auto* log = ball->AddComponent<ContactLog>();
    auto* circle = ball->GetComponent<CircleCollider2D>();
    Seconds(1.f);
    EXPECT_NEAR(Pos(ball).y, 0.6f, 0.02f);

    for (int i = 1; i <= 20; ++i) {  // grows in over a third of a second
        circle->SetRadius(0.1f + 0.02f * static_cast<float>(i));
        Frames(1);
    }
    Seconds(1.f);
    EXPECT_NEAR(Pos(ball).y, 0.5f + 0.5f, 0.03f);

    ball->transform()->SetLocalScale(Vector3(2.f, 2.f, 2.f));
    Seconds(1.f);
    EXPECT_NEAR(Pos(ball).y, 0.5f + 1.f, 0.03f);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
}

// A cup made of a kinematic body with its floor and walls on child objects,
// moved sideways while balls rest in it: the walls push the balls along (they
// move with the cup, at its speed) rather than jumping through them.
TEST_F(SyncTest, KinematicCupMovedSidewaysPushesRestingBalls) {
    for (bool byMovePosition : {false, true}) {
        SCOPED_TRACE(byMovePosition ? "MovePosition" : "transform writes");
        Engine::Reset();
        GameObject* cup = GameObject::Create("Cup");
        auto* body = cup->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        auto part = [cup](const Vector2& at, const Vector2& size) {
            GameObject* g = GameObject::Create("Part", cup->transform());
            g->transform()->SetLocalPosition(at);
            g->AddComponent<BoxCollider2D>(size);
        };
        part({0.f, -0.25f}, {3.f, 0.5f});
        part({-1.6f, 1.f}, {0.2f, 3.f});
        part({1.6f, 1.f}, {0.2f, 3.f});
        EXPECT_EQ(body->attachedColliderCount(), 3);
        std::vector<GameObject*> balls;
        for (int i = 0; i < 5; ++i) balls.push_back(Ball({-1.f + 0.5f * static_cast<float>(i), 0.5f}));
        Seconds(1.5f);

        // 3 units to the right over one second.
        float maxSpeed = 0.f;
        for (int f = 1; f <= 60; ++f) {
            const Vector2 to{3.f * static_cast<float>(f) / 60.f, 0.f};
            if (byMovePosition) body->MovePosition(to);
            else cup->transform()->SetPosition(to);
            Frames(1);
            for (GameObject* b : balls) maxSpeed = std::max(maxSpeed, b->GetComponent<Rigidbody2D>()->velocity().x);
        }
        Seconds(1.f);
        EXPECT_NEAR(Pos(cup).x, 3.f, 1e-3f);
        EXPECT_GT(maxSpeed, 2.f);  // carried along, not shoved out of a wall
        for (GameObject* b : balls) {
            EXPECT_GT(Pos(b).x, 3.f - 1.5f);
            EXPECT_LT(Pos(b).x, 3.f + 1.5f);
            EXPECT_GT(Pos(b).y, 0.f);
        }
    }
}

// A pooled ball parked while in flight, moved, and served again: while parked
// nothing touches it; served, it is where it was put, with its contacts new.
TEST_F(SyncTest, ParkedBodiesLeaveTheWorldAndComeBackWhereTheyArePut) {
    Wall({0.f, 0.f}, {10.f, 1.f});
    GameObject* parked = Ball({0.f, 0.75f}, 0.25f);
    auto* parkedLog = parked->AddComponent<ContactLog>();
    Seconds(0.5f);
    ASSERT_EQ(parkedLog->Count("CollisionEnter"), 1);
    const int bodies = PhysicsWorld::Get().world().GetBodyCount();
    parked->GetComponent<Rigidbody2D>()->SetVelocity({2.f, 0.f});
    parked->SetActive(false);
    // Out of Box2D's world altogether: its per-step walks never see it.
    EXPECT_EQ(PhysicsWorld::Get().world().GetBodyCount(), bodies - 1);
    EXPECT_EQ(parked->GetComponent<Rigidbody2D>()->attachedColliderCount(), 1);
    GameObject* faller = Ball({0.f, 3.f}, 0.25f);
    Seconds(1.f);
    EXPECT_NEAR(Pos(faller).y, 0.75f, 0.05f);  // fell through the parked ball's spot onto the floor

    parked->transform()->SetPosition(Vector3(3.f, 2.f, 0.f));
    parked->SetActive(true);
    EXPECT_NEAR(parked->GetComponent<Rigidbody2D>()->position().x, 3.f, 1e-5f);
    EXPECT_NEAR(parked->GetComponent<Rigidbody2D>()->velocity().x, 2.f, 1e-5f);  // its velocity kept
    parked->GetComponent<Rigidbody2D>()->SetVelocity({0.f, 0.f});
    Seconds(1.f);
    EXPECT_NEAR(Pos(parked).x, 3.f, 0.01f);
    EXPECT_NEAR(Pos(parked).y, 0.75f, 0.05f);
    EXPECT_EQ(parkedLog->Count("CollisionEnter"), 2);
}

// A collider belongs to the nearest body on its object or above it, and
// finds a new one when bodies come and go or it moves in the hierarchy.
TEST_F(SyncTest, CollidersFindTheirBodyAsTheHierarchyChanges) {
    // A body added after its collider: the ball falls.
    GameObject* late = GameObject::Create("Late");
    late->transform()->SetPosition(Vector3(0.f, 5.f, 0.f));
    late->AddComponent<CircleCollider2D>(0.25f);
    auto* lateBody = late->AddComponent<Rigidbody2D>();
    EXPECT_EQ(late->GetComponent<Collider2D>()->attachedRigidbody(), lateBody);
    Seconds(0.5f);
    EXPECT_LT(Pos(late).y, 4.f);

    // A body removed: its collider stays where it is as a static one, and
    // still stops a ball.
    Object::Destroy(lateBody);
    Frames(1);
    const Vector2 left = Pos(late);
    GameObject* ball = Ball(left + Vector2{0.f, 2.f});
    Seconds(1.f);
    EXPECT_EQ(late->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_NEAR(Pos(late).y, left.y, 1e-4f);
    EXPECT_NEAR(Pos(ball).y, left.y + 0.5f, 0.05f);

    // A static wall put under a kinematic body moves with it.
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* wall = Wall({20.f, 0.f}, {2.f, 0.5f});
    wall->transform()->SetParent(carrier->transform(), true);
    carrier->GetComponent<Rigidbody2D>()->SetVelocity({0.f, 1.f});
    Seconds(1.f);
    EXPECT_EQ(wall->GetComponent<Collider2D>()->attachedRigidbody(), carrier->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(wall->GetComponent<Collider2D>()->bounds().center.y, 1.f, 0.02f);
    EXPECT_EQ(Physics2D::OverlapPoint({20.f, 1.f}), wall->GetComponent<Collider2D>());
}

// A wall on a child of a moving body keeps its shape in the body's frame
// while only the body moves, and takes a new one when the child moves in the
// same frame as the body or the body is scaled.
TEST_F(SyncTest, ChildCollidersReshapeOnlyWhenTheirPlaceOnTheBodyChanges) {
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* wall = GameObject::Create("Wall", carrier->transform());
    wall->transform()->SetLocalPosition({1.f, 0.f});
    auto* box = wall->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f});
    Frames(1);
    carrier->transform()->SetPosition({2.f, 0.f});
    Frames(1);
    EXPECT_NEAR(box->bounds().center.x, 3.f, 1e-3f);
    carrier->transform()->SetPosition({4.f, 0.f});
    wall->transform()->SetLocalPosition({-1.f, 0.f});
    Frames(1);
    EXPECT_NEAR(box->bounds().center.x, 3.f, 1e-3f);
    carrier->transform()->SetLocalScale({2.f, 2.f, 1.f});
    Frames(1);
    EXPECT_NEAR(box->bounds().center.x, 2.f, 1e-3f);
    EXPECT_NEAR(box->bounds().size().x, 2.f, 0.05f);  // with the polygon skin
}
