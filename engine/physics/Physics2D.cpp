/*
 * Forwards the static physics interface to the single PhysicsWorld, checking layer numbers and
 * clamping sizes and iteration counts on the way. An overlap query builds a temporary Box2D shape
 * and a transform and passes both to PhysicsWorld::Overlap. The single-result forms ask it to stop
 * at the first hit and turn an empty list into null.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld_internal.h"

namespace {
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) return true;
    Debug::LogError(Format("Physics2D.{0}: layer {1} is not one of the 32 layers (0..31)", what, layer));
    return false;
}

b2Transform At(const Vector2& point, float degrees = 0.f) { return b2Transform(ToB2(point), b2Rot(degrees * Mathf::Deg2Rad)); }

std::vector<Collider2D*> Query(const b2Shape& shape, const b2Transform& xf, int mask, bool firstOnly) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Get().Overlap(shape, xf, mask, firstOnly, out);
    return out;
}

b2CircleShape Circle(float radius) {
    // A negative radius counts as 0. The point queries use a circle of radius 0 as their point.
    b2CircleShape c;
    c.m_radius = std::max(radius, 0.f);
    return c;
}

b2PolygonShape Box(const Vector2& size) {
    b2PolygonShape p;
    // SetAsBox takes half extents, so a size of 2 by 1 is passed as 1 and 0.5. The lower bound
    // keeps a zero or negative size from making a degenerate polygon.
    p.SetAsBox(std::max(size.x * 0.5f, kMinShapeSize), std::max(size.y * 0.5f, kMinShapeSize));
    return p;
}

Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }
}  // namespace

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(const Vector2& g) { PhysicsWorld::Get().SetGravity(g); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    // Edits a copy of layer1's row and leaves the other half of the pair to SetLayerMask. Ignoring
    // 9 and 13 clears bit 13 here, and SetLayerMask then clears bit 9 in the row of layer 13.
    uint32_t mask = w.layerMask(layer1);
    if (ignore) mask &= ~(1u << layer2);
    else mask |= 1u << layer2;
    w.SetLayerMask(layer1, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid layer is logged and reported as not ignored.
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision")) return false;
    return ((PhysicsWorld::Get().layerMask(layer1) >> layer2) & 1u) == 0;
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    return static_cast<int>(PhysicsWorld::Get().layerMask(layer));
}

void Physics2D::SetLayerCollisionMask(int layer, int layerMask) {
    if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
    // Replaces the whole row: a mask of -1 has all 32 bits set and makes the layer collide with
    // every layer.
    PhysicsWorld::Get().SetLayerMask(layer, static_cast<uint32_t>(layerMask));
}

bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
int Physics2D::velocityIterations() { return PhysicsWorld::Get().velocityIterations; }
void Physics2D::SetVelocityIterations(int n) { PhysicsWorld::Get().velocityIterations = std::max(n, 1); }
int Physics2D::positionIterations() { return PhysicsWorld::Get().positionIterations; }
void Physics2D::SetPositionIterations(int n) { PhysicsWorld::Get().positionIterations = std::max(n, 1); }

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask) {
    return First(Query(Circle(radius), At(point), layerMask, true));
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
    return Query(Circle(radius), At(point), layerMask, false);
}
Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    return First(Query(Circle(0.f), At(point), layerMask, true));
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    return Query(Circle(0.f), At(point), layerMask, false);
}
Collider2D* Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle, int layerMask) {
    return First(Query(Box(size), At(point, angle), layerMask, true));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& point, const Vector2& size, float angle, int layerMask) {
    return Query(Box(size), At(point, angle), layerMask, false);
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(0.f); }

void Physics2D::Simulate(float dt) {
    // A zero or negative dt does nothing at all: no transform sync and no callbacks.
    if (dt <= 0.f) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.world();  // a step with nothing in it is still a step
    w.Step(dt);
}
