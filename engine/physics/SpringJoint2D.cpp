/*
 * Ties a body to another body, or to the world's ground body, with a Box2D distance joint. Setters
 * store their value and raise m_Dirty through Changed, so several changes between two builds cost
 * one rebuild. Build drops the old joint and makes a new one from the stored fields, and it leaves
 * m_Dirty set when the bodies are not there yet. Enabling enters the component in PhysicsWorld's
 * joint list; disabling or destroying it removes both joint and entry.
 */
#include "engine/physics/SpringJoint2D.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld_internal.h"
#include "engine/physics/Rigidbody2D.h"

SpringJoint2D::~SpringJoint2D() {
    if (!m_Joint && m_Slot == SIZE_MAX) return;
    DestroyJoint();
    PhysicsWorld::Get().RemoveJoint(this);
}

void SpringJoint2D::OnEnable() {
    PhysicsWorld::Get().AddJoint(this);  // built before the next step
    m_Dirty = true;
}

void SpringJoint2D::OnDisable() {
    DestroyJoint();
    PhysicsWorld::Get().RemoveJoint(this);
}

// Clearing m_Reported lets a set-up error be logged again after each change, while repeated failed
// builds stay quiet.
void SpringJoint2D::Changed(bool anchorsMoved) {
    if (anchorsMoved) m_DistanceStale = true;
    m_Dirty = true;
    m_Reported = false;
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    m_Connected = body;
    Changed(true);
}
void SpringJoint2D::SetAnchor(const Vector2& anchor) {
    m_Anchor = anchor;
    Changed(true);
}
void SpringJoint2D::SetConnectedAnchor(const Vector2& anchor) {
    m_ConnectedAnchor = anchor;
    Changed(true);
}
void SpringJoint2D::SetAutoConfigureDistance(bool autoDistance) {
    m_AutoDistance = autoDistance;
    Changed(autoDistance);
}
// Turns auto distance off as well, or a later build with a stale distance would overwrite the
// value given here.
void SpringJoint2D::SetDistance(float distance) {
    m_Distance = std::max(distance, 0.f);
    m_AutoDistance = false;
    Changed(false);
}
void SpringJoint2D::SetDampingRatio(float ratio) {
    m_DampingRatio = std::max(ratio, 0.f);
    Changed(false);
}
void SpringJoint2D::SetFrequency(float hertz) {
    m_Frequency = std::max(hertz, 0.f);
    Changed(false);
}
void SpringJoint2D::SetEnableCollision(bool collide) {
    m_EnableCollision = collide;
    Changed(false);
}

void SpringJoint2D::DestroyJoint() {
    if (!m_Joint) return;
    b2Joint* j = m_Joint;
    // The member is cleared before the Box2D call, so it never points at a freed joint.
    m_Joint = nullptr;
    PhysicsWorld::Get().world().DestroyJoint(j);
}

void SpringJoint2D::Build() {
    DestroyJoint();
    m_Dirty = true;  // until built
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb) {
        // Tried again every step: the body may be added later.
        if (!m_Reported) Debug::LogError(Format("SpringJoint2D on \"{0}\" needs a Rigidbody2D on the same object", gameObject()->name()));
        m_Reported = true;
        return;
    }
    Rigidbody2D* other = m_Connected.get();
    if (!rb->m_Body || (other && !other->m_Body)) return;  // bodies not made yet: try again next step
    if (other == rb) {
        if (!m_Reported) Debug::LogError(Format("SpringJoint2D on \"{0}\" is connected to its own body", gameObject()->name()));
        m_Reported = true;
        m_Dirty = false;  // nothing to build until a property changes
        return;
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    b2Body* a = rb->m_Body;
    b2Body* b = other ? other->m_Body : w.groundBody();
    const Vector3 wa3 = transform()->TransformPoint({m_Anchor.x, m_Anchor.y, 0.f});
    const b2Vec2 wa{wa3.x, wa3.y};
    b2Vec2 wb = ToB2(m_ConnectedAnchor);
    if (other) {
        const Vector3 wb3 = other->transform()->TransformPoint({m_ConnectedAnchor.x, m_ConnectedAnchor.y, 0.f});
        wb = {wb3.x, wb3.y};
    }
    // Measured only after an anchor, the connected body or the auto setting changed: anchors at
    // (0, 0) and (3, 4) give 5. A rebuild for a new frequency keeps that 5 even if the bodies have
    // moved since.
    if (m_AutoDistance && m_DistanceStale) m_Distance = b2Distance(wa, wb);
    m_DistanceStale = false;

    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(wa);
    def.localAnchorB = b->GetLocalPoint(wb);
    def.collideConnected = m_EnableCollision;
    // Box2D gets at least b2_linearSlop as length, while m_Distance may stay 0.
    def.length = std::max(m_Distance, b2_linearSlop);
    if (m_Frequency > 0.f) {
        // A spring: free length range, pulled back towards `length`.
        def.minLength = 0.f;
        def.maxLength = FLT_MAX;
        // Stiffness comes from the bodies' masses at this moment, so a later change of mass takes
        // effect only at the next build.
        b2LinearStiffness(def.stiffness, def.damping, m_Frequency, m_DampingRatio, a, b);
    } else {
        def.minLength = def.maxLength = def.length;  // a rigid rod
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = w.world().CreateJoint(&def);
    // A sleeping body is not simulated and would not react to the new joint.
    a->SetAwake(true);
    m_Dirty = false;
    m_Reported = false;
}

Vector2 SpringJoint2D::worldAnchor() const {
    if (m_Joint) return FromB2(m_Joint->GetAnchorA());
    const Vector3 p = transform()->TransformPoint({m_Anchor.x, m_Anchor.y, 0.f});
    return {p.x, p.y};
}

Vector2 SpringJoint2D::worldConnectedAnchor() const {
    if (m_Joint) return FromB2(m_Joint->GetAnchorB());
    if (Rigidbody2D* other = m_Connected.get()) {
        const Vector3 p = other->transform()->TransformPoint({m_ConnectedAnchor.x, m_ConnectedAnchor.y, 0.f});
        return {p.x, p.y};
    }
    return m_ConnectedAnchor;
}
