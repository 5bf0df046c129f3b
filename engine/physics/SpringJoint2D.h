// A spring between a point of this object's body and a point of another
// body, or a fixed point of the world when there is no connected body.
// Spinning blades hang on one: struck by balls they turn around their anchor
// and the spring pulls them back in place.
//
// Needs a Rigidbody2D on the same object. The spring's rest length is the
// anchors' distance when the anchors are set (autoConfigureDistance), or
// `distance`. `frequency` (Hz) and `dampingRatio` set its stiffness and
// damping; a frequency of 0 makes it a rigid rod.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Joint;
class Rigidbody2D;
class PhysicsWorld;

class SpringJoint2D final : public Component {
public:
    SpringJoint2D() = default;
    ~SpringJoint2D() override;

    // The other body; null ties the spring to a fixed world point.
    Rigidbody2D* connectedBody() const { return m_Connected.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Point on this object, in its local space.
    Vector2 anchor() const { return m_Anchor; }
    void SetAnchor(const Vector2& anchor);
    // Point on the connected body in its local space, or a world point when
    // there is no connected body.
    Vector2 connectedAnchor() const { return m_ConnectedAnchor; }
    void SetConnectedAnchor(const Vector2& anchor);

    bool autoConfigureDistance() const { return m_AutoDistance; }
    void SetAutoConfigureDistance(bool autoDistance);
    float distance() const { return m_Distance; }
    void SetDistance(float distance);
    float dampingRatio() const { return m_DampingRatio; }
    void SetDampingRatio(float ratio);
    float frequency() const { return m_Frequency; }
    void SetFrequency(float hertz);
    // Whether the two bodies still collide with each other (false by default).
    bool enableCollision() const { return m_EnableCollision; }
    void SetEnableCollision(bool collide);

    // The anchors in world space, as the simulation has them now.
    Vector2 worldAnchor() const;
    Vector2 worldConnectedAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed(bool anchorsMoved);
    void Build();
    void DestroyJoint();

    Ref<Rigidbody2D> m_Connected;
    Vector2 m_Anchor;
    Vector2 m_ConnectedAnchor;
    bool m_AutoDistance = true;
    bool m_DistanceStale = true;  // recompute the auto distance at the next build
    float m_Distance = 0.f;
    float m_DampingRatio = 0.f;
    float m_Frequency = 1.f;
    bool m_EnableCollision = false;

    b2Joint* m_Joint = nullptr;
    bool m_Dirty = true;
    bool m_Reported = false;  // a set-up error was logged
    size_t m_Slot = SIZE_MAX;  // in the world's joint list while enabled
};
