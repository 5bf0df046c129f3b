// Engine-internal (hence the file name): the one Box2D world behind Rigidbody2D, the colliders,
// SpringJoint2D and Physics2D. This header includes Box2D; game code never
// includes it (use engine/physics/Physics.h).
//
// The world is an EngineSystem: the frame loop calls OnFixedStep once per
// fixed step, and Engine::Reset drops the whole world through OnReset. It is
// created on first use and lives until the process ends (components destroyed
// at exit still reach it).
#pragma once
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Collider2D;
class GameObject;
class Rigidbody2D;
class SpringJoint2D;

// The shapes a collider is made of, built fresh each time its size changes.
struct ColliderShapeBuffer {
    enum class Type { None, Circle, Polygon, Edges } type = Type::None;
    b2CircleShape circle;
    b2PolygonShape polygon;
    std::vector<b2EdgeShape> edges;
    std::vector<b2CircleShape> caps;  // round ends of an edge line

    int count() const {
        if (type == Type::None) return 0;
        return type == Type::Edges ? static_cast<int>(edges.size() + caps.size()) : 1;
    }
    const b2Shape* shape(int i) const {
        switch (type) {
            case Type::Circle: return &circle;
            case Type::Polygon: return &polygon;
            case Type::Edges: {
                const size_t k = static_cast<size_t>(i);
                return k < edges.size() ? static_cast<const b2Shape*>(&edges[k]) : &caps[k - edges.size()];
            }
            default: return nullptr;
        }
    }
};

// Shapes never shrink below this (a ball growing in from radius 0).
constexpr float kMinShapeSize = 0.001f;

// Vectors between the engine and Box2D.
inline b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

class PhysicsWorld final : public EngineSystem, b2ContactListener, b2ContactFilter, b2DestructionListener {
public:
    // The one world, hooked into the frame loop on first use.
    static PhysicsWorld& Get();

    // The Box2D world, made on first use (again after a reset).
    b2World& world() {
        if (!m_World) CreateWorld();
        return *m_World;
    }
    bool hasWorld() const { return m_World != nullptr; }
    // A static body at the origin, for joints tied to a world point.
    b2Body* groundBody();

    // Settings (Physics2D).
    Vector2 gravity() const { return m_Gravity; }
    void SetGravity(const Vector2& g);
    uint32_t layerMask(int layer) const { return m_LayerMasks[static_cast<size_t>(layer)]; }
    void SetLayerMask(int layer, uint32_t mask);
    bool queriesHitTriggers = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    // Benches: while on, the time spent inside Box2D's own step is added to
    // box2DStepSeconds (Box2D's profile is not kept; see StepTimers.cpp).
    // Neither is touched by a reset.
    bool timeBox2DStep = false;
    double box2DStepSeconds = 0.0;

    // One physics step: sync transforms, Box2D step, write back, callbacks.
    void Step(float dt);
    // Applies transform writes; with dt > 0 kinematic bodies sweep.
    void SyncTransforms(float dt);

    // Queries: every enabled collider whose layer is in `mask` and whose shape
    // overlaps `shape` placed at `xf`. Stops after the first when `firstOnly`.
    void Overlap(const b2Shape& shape, const b2Transform& xf, int mask, bool firstOnly, std::vector<Collider2D*>& out);

    // Layer of a game object as the filter sees it (out-of-range layers are logged and read as 0).
    static uint16_t FilterLayer(const GameObject* g);

    // Registries, kept by the components.
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddLoose(Collider2D* c);
    void RemoveLoose(Collider2D* c);
    void AddJoint(SpringJoint2D* j);
    void RemoveJoint(SpringJoint2D* j);
    // A collider whose body went away: it finds its new one before the next step.
    void QueueReattach(Collider2D* c);
    void Forget(Collider2D* c);
    // Something moved without Box2D noticing: look for new contacts before the next step.
    void NeedPairUpdate() { m_PairUpdate = true; }
    // A static body was moved: sleeping bodies it now touches must wake to notice.
    void WakeAround(b2Body* body);
    bool stepping() const { return m_Stepping; }

    // EngineSystem
    void OnFixedStep(float dt) override { Step(dt); }
    void OnReset() override;

private:
    PhysicsWorld();
    void CreateWorld();
    void WriteBack();
    void Deliver();
    void ProcessReattach();
    bool IsSuppressed(uint64_t a, uint64_t b, bool erase);

    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    struct ContactEvent {
        enum Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit } kind;
        Ref<Collider2D> a, b;
        uint8_t pointCount = 0;
        b2Vec2 normal{0.f, 0.f};  // from a towards b
        b2Vec2 points[2]{};
        float separations[2]{};
        b2Vec2 velA{0.f, 0.f}, velB{0.f, 0.f};
    };
    void Queue(b2Contact* contact, bool begin);
    void OnLayerChanged(GameObject* g);

    std::unique_ptr<b2World> m_World;
    b2Body* m_Ground = nullptr;
    Vector2 m_Gravity{0.f, -9.81f};
    std::array<uint32_t, 32> m_LayerMasks{};

    std::vector<Rigidbody2D*> m_Bodies;      // every Rigidbody2D that has a Box2D body
    std::vector<Collider2D*> m_Loose;        // colliders that check their own transform each step
    std::vector<SpringJoint2D*> m_Joints;    // enabled joints
    std::vector<Ref<Collider2D>> m_Reattach;
    std::vector<ContactEvent> m_Events, m_Delivering;
    std::vector<std::pair<uint64_t, uint64_t>> m_Suppressed;  // pairs whose enter was dropped
    bool m_PairUpdate = false;
    bool m_Stepping = false;
};
