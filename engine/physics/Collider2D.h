// Base of the 2D colliders (CircleCollider2D, BoxCollider2D, EdgeCollider2D).
//
// A collider belongs to the nearest Rigidbody2D on its object or above it;
// with none it is a static collider that follows its own transform. It
// follows its object's scale (sizes are in the object's local units, like its
// mesh), position and activation, and its enable flag. Its layer is its
// object's layer.
//
// A trigger collider reports OnTriggerEnter2D / OnTriggerExit2D and does not
// push; a solid one reports OnCollisionEnter2D / OnCollisionExit2D. Contacts
// need at least one dynamic body. Callbacks go to the enabled components of
// the collider's object, and of its body's object when that is another one,
// after the step. Switching a collider (or its object) off reports an exit
// after the next step, and switching it on again a new enter; a collider that
// is destroyed reports nothing more, and its partners get no exit for it.
#pragma once
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class Rigidbody2D;
class PhysicsWorld;
struct ColliderShapeBuffer;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vector2 offset() const { return m_Offset; }
    void SetOffset(const Vector2& offset);
    // Surface: friction 0.4 and bounciness 0 by default.
    float friction() const { return m_Friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness);
    // Mass per unit area; decides the body's mass only with Rigidbody2D::useAutoMass.
    float density() const { return m_Density; }
    void SetDensity(float density);

    // The body this collider belongs to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // True while the collider takes part in the simulation.
    bool isSimulated() const;
    // World-space box around the shape (zero size while not simulated).
    Bounds bounds() const;
    bool OverlapPoint(const Vector2& point) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Kind { Circle, Box, Edge };
    explicit Collider2D(Kind kind) : m_Kind(kind) {}

    // Maps the collider's local space into its body's space.
    struct Frame {
        Vector2 origin, axisX{1.f, 0.f}, axisY{0.f, 1.f};
        Vector2 Map(const Vector2& p) const { return origin + axisX * p.x + axisY * p.y; }
        // Equal up to rounding: a child's frame recomputed from a turning body's
        // transforms wobbles in the last bits, which must not rebuild shapes.
        bool Near(const Frame& o) const {
            auto near = [](const Vector2& a, const Vector2& b) { return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f; };
            return near(origin, o.origin) && near(axisX, o.axisX) && near(axisY, o.axisY);
        }
    };
    // Fills `out` with the shapes for this frame.
    virtual void BuildShapes(const Frame& frame, ColliderShapeBuffer& out) const = 0;
    // A derived class's size changed: the shapes follow at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    bool Wanted() const { return isActiveAndEnabled(); }
    Rigidbody2D* FindRigidbody() const;
    void Reconcile();
    void Attach(Rigidbody2D* rb);
    void Detach();
    void CreateFixtures();
    void DropFixtures();
    void Reshape();
    void ApplyLayer();
    Frame ComputeFrame() const;
    // Transform -> shapes and own body, for colliders not on their body's object.
    void Pull();
    b2Body* body() const;
    bool IsLoose() const;
    // Remembers the transform versions the fixtures were built from.
    void MarkSynced();

    Kind m_Kind;
    bool m_IsTrigger = false;
    Vector2 m_Offset;
    float m_Friction = 0.4f;
    float m_Bounciness = 0.f;
    float m_Density = 1.f;

    Rigidbody2D* m_Rigidbody = nullptr;  // the body it belongs to
    b2Body* m_OwnBody = nullptr;         // its own static body when it has no Rigidbody2D
    std::vector<b2Fixture*> m_Fixtures;
    Frame m_Frame;
    uint32_t m_SyncedVersion = 0;
    uint32_t m_SyncedStructure = 0;
    uint32_t m_SyncedBodyVersion = 0;  // the body's transform version and scale at that moment
    Vector3 m_SyncedBodyScale;
    size_t m_LooseSlot = SIZE_MAX;       // in the world's list of colliders it checks each step
};
