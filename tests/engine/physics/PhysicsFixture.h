// A clean engine per test, and small builders for the scenes the physics
// tests drop balls into.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

// Records the contact callbacks its object receives.
struct ContactLog : Component {
    struct Entry {
        std::string what;   // "TriggerEnter", "TriggerExit", "CollisionEnter", "CollisionExit"
        Collider2D* other;
        Collision2D collision;
    };
    std::vector<Entry> entries;
    void OnTriggerEnter2D(Collider2D* other) override { entries.push_back({"TriggerEnter", other, {}}); }
    void OnTriggerExit2D(Collider2D* other) override { entries.push_back({"TriggerExit", other, {}}); }
    void OnCollisionEnter2D(const Collision2D& c) override { entries.push_back({"CollisionEnter", c.collider, c}); }
    void OnCollisionExit2D(const Collision2D& c) override { entries.push_back({"CollisionExit", c.collider, c}); }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    int Count(const std::string& what, const Collider2D* other) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what && e.other == other;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Frames at 60 per second of real time.
    static void Frames(int n) { Engine::RunHeadless(n); }
    static void Seconds(float s) { Engine::RunHeadless(static_cast<int>(s * 60.f + 0.5f)); }

    // A dynamic ball of `radius` at `pos`.
    static GameObject* Ball(const Vector2& pos, float radius = 0.25f, int layer = 0, Transform* parent = nullptr) {
        GameObject* g = GameObject::Create("Ball", parent);
        g->SetLayer(layer);
        g->transform()->SetPosition(pos);
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>(radius);
        return g;
    }
    // A static box (no body of its own), optionally a trigger.
    static GameObject* Wall(const Vector2& pos, const Vector2& size, int layer = 0, bool trigger = false, float angle = 0.f) {
        GameObject* g = GameObject::Create(trigger ? "Trigger" : "Wall");
        g->SetLayer(layer);
        g->transform()->SetPosition(pos);
        g->transform()->SetEulerAngles({0.f, 0.f, angle});
        auto* box = g->AddComponent<BoxCollider2D>(size);
        box->SetIsTrigger(trigger);
        return g;
    }
    static Vector2 Pos(GameObject* g) { return g->transform()->position().xy(); }
};
