// A body of the 2D physics: dynamic (moved by gravity and contacts),
// kinematic (moved only by its velocity or by code) or static.
//
// The body and its transform are kept in step both ways:
//   - a write to the transform (set directly, by a tween, by re-parenting or
//     by moving a parent) moves the body before the next step. A dynamic or
//     static body jumps there; a kinematic body sweeps there during the step,
//     so that a cup moved sideways pushes the balls resting in it (a jump of
//     more than one unit is a jump all the same);
//   - after each step a moving body writes its pose back to its transform
//     (x, y and the turn about z; z and any tilt of the object stay).
// Colliders on this object and on its children belong to this body.
//
// The body follows its object's activation and this component's enable
// flag: a deactivated body leaves the simulation and comes back where its
// transform is, with its velocity, when reactivated. Box2D's body is dropped
// meanwhile (rebuilt on return; a body held by a joint is only disabled).
//
// Angles are in degrees, angular velocities in degrees per second.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class Collider2D;
class SpringJoint2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
// StartAwake: the body may fall asleep once it has been still for a while
// (and wakes when touched); NeverSleep: it stays awake, so a slow creep -
// a heap of balls sliding apart - is never frozen halfway.
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1 };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_Type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_Type == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated keeps its state but takes no part in the
    // physics, and neither do its colliders.
    bool simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated);

    // The body's pose. Setting it moves the body and its transform at once.
    Vector2 position() const;
    float rotation() const;
    void SetPosition(const Vector2& p);
    void SetRotation(float degrees);
    // Moves the body to `p` during the next step, with the velocity that takes
    // it there (it pushes what is in the way); the velocity set by code is
    // restored after the step.
    void MovePosition(const Vector2& p);
    void MoveRotation(float degrees);

    Vector2 velocity() const;
    void SetVelocity(const Vector2& v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    // Linear and angular damping.
    float drag() const { return m_Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);

    // Mass of a dynamic body, 1 by default whatever the size of its colliders;
    // with useAutoMass the colliders' densities decide it instead.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return m_UseAutoMass; }
    void SetUseAutoMass(bool autoMass);
    bool freezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Continuous keeps a fast body from passing through other dynamic bodies
    // (against static and kinematic ones it is always continuous).
    CollisionDetectionMode2D collisionDetectionMode() const { return m_Detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return m_SleepMode; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Colliders that belong to this body (on its object and children).
    int attachedColliderCount() const { return static_cast<int>(m_Colliders.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class SpringJoint2D;

    bool WantsSimulation() const { return m_Simulated && isActiveAndEnabled(); }
    void Reconcile();
    void CreateBody();
    // Takes the body out of Box2D's world, keeping its state and colliders.
    void ReleaseBody();
    void ApplyMass();
    // Transform -> body. `dt` > 0 lets a kinematic body sweep to its new pose.
    void Pull(float dt);
    // Body -> transform, after a step.
    void Push();
    void AfterStep();
    void ReadTransform(Vector2& pos, float& angleRad);
    void Teleport(const Vector2& pos, float angleRad);

    b2Body* m_Body = nullptr;
    std::vector<Collider2D*> m_Colliders;
    size_t m_Slot = SIZE_MAX;   // in the world's body list
    bool m_Simulating = false;  // the Box2D body exists and is enabled
    bool m_Released = false;    // the body was dropped by ReleaseBody (not yet rebuilt)

    RigidbodyType2D m_Type = RigidbodyType2D::Dynamic;
    bool m_Simulated = true;
    bool m_UseAutoMass = false;
    bool m_FreezeRotation = false;
    RigidbodySleepMode2D m_SleepMode = RigidbodySleepMode2D::StartAwake;
    CollisionDetectionMode2D m_Detection = CollisionDetectionMode2D::Discrete;
    float m_GravityScale = 1.f;
    float m_Drag = 0.f;
    float m_AngularDrag = 0.05f;
    float m_Mass = 1.f;
    Vector2 m_Velocity;          // kept while there is no body
    float m_AngularVelocity = 0.f;  // radians per second, kept while there is no body

    // Pose bookkeeping: what the body and transform agreed on last.
    uint32_t m_SyncedVersion = 0;
    bool m_EverSynced = false;
    Vector2 m_SyncedPos;
    float m_SyncedAngle = 0.f;   // radians
    float m_Z = 0.f;             // world z, which the physics leaves alone
    Quaternion m_Tilt;           // rotation = Rz(angle) * tilt
    Vector2 m_Scale{1.f, 1.f};   // lossy scale the colliders on this object were built for

    // A velocity set for one step only (MovePosition, kinematic sweeps).
    bool m_MovePending = false, m_RotatePending = false;
    Vector2 m_MoveTarget;
    float m_RotateTarget = 0.f;  // radians
    bool m_RestoreVelocity = false;
    bool m_WriteBackAfterSweep = false;
    Vector2 m_SavedVelocity;
    float m_SavedAngular = 0.f;
};
