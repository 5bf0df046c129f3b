#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld_internal.h"

namespace {
// A kinematic body whose transform moved further than this in one step jumps
// instead of sweeping (Box2D caps a step's travel at 2 units).
constexpr float kMaxSweepDistance = 1.f;
constexpr float kMaxSweepAngle = 0.25f * b2_pi;

b2BodyType ToB2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

float WrapAngle(float a) { return std::remainder(a, 2.f * b2_pi); }

Quaternion TurnZ(float radians) { return {0.f, 0.f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // A released body has no Box2D body but keeps its colliders.
    if (!m_Body && m_Colliders.empty()) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    // The colliders' fixtures go with the body; the colliders that stay find
    // another body (or become static) before the next step.
    auto colliders = std::move(m_Colliders);
    m_Colliders.clear();
    for (Collider2D* c : colliders) {
        if (c->IsDestroying())
            for (b2Fixture* f : c->m_Fixtures) f->GetUserData().pointer = 0;  // no callbacks about it any more
        c->m_Fixtures.clear();
        c->m_Rigidbody = nullptr;
        w.RemoveLoose(c);
        if (!c->IsDestroying()) w.QueueReattach(c);
    }
    if (!m_Body) return;
    w.RemoveBody(this);
    b2Body* body = m_Body;
    m_Body = nullptr;
    m_Simulating = false;
    w.world().DestroyBody(body);
}

void Rigidbody2D::OnEnable() { Reconcile(); }
void Rigidbody2D::OnDisable() { Reconcile(); }

void Rigidbody2D::Reconcile() {
    if (IsDestroying()) return;  // the destructor takes the body down
    if (WantsSimulation()) {
        if (!m_Body) {
            CreateBody();
            return;
        }
        if (m_Simulating) return;
        // Colliders switched off while the body was away keep no fixture.
        auto colliders = m_Colliders;
        for (Collider2D* c : colliders)
            if (!c->Wanted()) c->DropFixtures();
        Pull(0.f);  // back where the transform is now (cheap while disabled)
        m_Body->SetEnabled(true);
        m_Simulating = true;
    } else if (m_Body && m_Simulating) {
        m_MovePending = m_RotatePending = false;
        if (m_Body->GetJointList()) {
            // A joint holds on to the body: it stays, only disabled.
            m_Body->SetEnabled(false);
            m_Simulating = false;
        } else {
            ReleaseBody();
        }
    }
}

void Rigidbody2D::ReleaseBody() {
    // Box2D walks every body of the world several times a step, disabled or
    // not; a level's ball pool parks hundreds of balls for the few dozen in
    // play, so a body out of the simulation leaves the world and is built
    // again when it comes back. Its state stays here.
    if (m_RestoreVelocity) {
        // A sweep's one-step velocity was still on the body: keep the real one.
        m_Velocity = m_SavedVelocity;
        m_AngularVelocity = m_SavedAngular;
        m_RestoreVelocity = m_WriteBackAfterSweep = false;
    } else {
        m_Velocity = FromB2(m_Body->GetLinearVelocity());
        m_AngularVelocity = m_Body->GetAngularVelocity();
    }
    // The fixtures go with the body; the colliders stay this body's and make
    // theirs again with it.
    for (Collider2D* c : m_Colliders) c->m_Fixtures.clear();
    PhysicsWorld& w = PhysicsWorld::Get();
    w.RemoveBody(this);
    b2Body* body = m_Body;
    m_Body = nullptr;
    m_Simulating = false;
    m_Released = true;
    w.world().DestroyBody(body);
}

void Rigidbody2D::ReadTransform(Vector2& pos, float& angle) {
    Transform* t = transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    angle = q.zAngle() * Mathf::Deg2Rad;
    pos = {p.x, p.y};
    m_Z = p.z;
    m_Tilt = TurnZ(-angle) * q;
}

void Rigidbody2D::CreateBody() {
    PhysicsWorld& w = PhysicsWorld::Get();
    Vector2 p;
    float a = 0.f;
    ReadTransform(p, a);
    const Vector3 s = transform()->lossyScale();
    m_Scale = {s.x, s.y};

    b2BodyDef def;
    def.type = ToB2Type(m_Type);
    def.position = ToB2(p);
    def.angle = a;
    def.linearVelocity = ToB2(m_Velocity);
    def.angularVelocity = m_AngularVelocity;
    def.linearDamping = m_Drag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FreezeRotation;
    def.allowSleep = m_SleepMode != RigidbodySleepMode2D::NeverSleep;
    def.bullet = m_Detection == CollisionDetectionMode2D::Continuous;
    def.enabled = WantsSimulation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Body = w.world().CreateBody(&def);
    m_Simulating = def.enabled;
    w.AddBody(this);
    m_SyncedVersion = transform()->version();
    m_SyncedPos = p;
    m_SyncedAngle = a;
    ApplyMass();

    // Colliders that stayed this body's while it was out of the world.
    for (Collider2D* c : m_Colliders)  // making fixtures leaves the list alone
        if (c->Wanted() && c->m_Fixtures.empty()) c->CreateFixtures();
    if (m_Released) {
        // Back from a release: a collider that came below meanwhile built
        // the body on arrival, so every one below is already this body's.
        m_Released = false;
        return;
    }

    // Colliders on this object or below that were static (or belonged to a
    // body higher up) belong to this body now.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        if (c->m_Rigidbody == this || c->IsDestroying() || c->FindRigidbody() != this) continue;
        c->Detach();
        c->Reconcile();
    }
}

void Rigidbody2D::ApplyMass() {
    if (!m_Body || m_Type != RigidbodyType2D::Dynamic) return;
    m_Body->ResetMassData();
    if (m_UseAutoMass) return;
    // Keep the shape of the mass (centre, inertia) and scale it to m_Mass.
    b2MassData md;
    m_Body->GetMassData(&md);
    if (md.mass > 0.f) {
        md.I *= m_Mass / md.mass;
    } else {
        md.I = 0.f;
        md.center.SetZero();
    }
    md.mass = m_Mass;
    m_Body->SetMassData(&md);
}

void Rigidbody2D::Teleport(const Vector2& pos, float angle) {
    m_Body->SetTransform(ToB2(pos), angle);
    if (m_Type != RigidbodyType2D::Static) m_Body->SetAwake(true);
    else PhysicsWorld::Get().WakeAround(m_Body);
    m_SyncedPos = pos;
    m_SyncedAngle = angle;
    PhysicsWorld::Get().NeedPairUpdate();
}

void Rigidbody2D::Pull(float dt) {
    bool temp = false;
    b2Vec2 lin = m_Body->GetLinearVelocity();
    float ang = m_Body->GetAngularVelocity();

    Transform* t = transform();
    const uint32_t version = t->version();
    if (version != m_SyncedVersion) {
        m_SyncedVersion = version;
        const Vector3 ls = t->lossyScale();
        const Vector2 scale{ls.x, ls.y};
        if (scale != m_Scale) {
            m_Scale = scale;
            for (Collider2D* c : m_Colliders)
                if (!c->IsLoose()) c->Reshape();
        }
        Vector2 p;
        float a = 0.f;
        ReadTransform(p, a);
        if (m_MovePending) p = m_SyncedPos;  // MovePosition decides where the body goes
        if (m_RotatePending) a = m_SyncedAngle;
        const bool moved = p != m_SyncedPos;
        const bool turned = a != m_SyncedAngle;
        if (moved || turned) {
            const Vector2 d = p - m_SyncedPos;
            const float da = WrapAngle(a - m_SyncedAngle);
            if (m_Type == RigidbodyType2D::Kinematic && dt > 0.f && d.magnitude() <= kMaxSweepDistance &&
                std::fabs(da) <= kMaxSweepAngle) {
                // Sweep there during the step, pushing what is in the way.
                temp = true;
                if (moved) lin = ToB2(d / dt);
                if (turned) ang = da / dt;
            } else {
                Teleport(p, a);
            }
        }
    }

    if ((m_MovePending || m_RotatePending) && dt > 0.f) {
        temp = true;
        m_WriteBackAfterSweep = true;
        if (m_MovePending) {
            Vector2 v = (m_MoveTarget - FromB2(m_Body->GetPosition())) / dt;
            if (m_Type == RigidbodyType2D::Dynamic) {
                // Arrive on target: undo what gravity and damping do during the step.
                v -= PhysicsWorld::Get().gravity() * (m_GravityScale * dt);
                v *= 1.f + dt * m_Drag;
            }
            lin = ToB2(v);
        }
        if (m_RotatePending) ang = WrapAngle(m_RotateTarget - m_Body->GetAngle()) / dt;
        m_MovePending = m_RotatePending = false;
    }

    if (temp) {
        if (!m_RestoreVelocity) {
            m_SavedVelocity = FromB2(m_Body->GetLinearVelocity());
            m_SavedAngular = m_Body->GetAngularVelocity();
            m_RestoreVelocity = true;
        }
        m_Body->SetLinearVelocity(lin);
        m_Body->SetAngularVelocity(ang);
        m_Body->SetAwake(true);
    }
}

void Rigidbody2D::AfterStep() {
    if (m_RestoreVelocity) {
        m_RestoreVelocity = false;
        m_Body->SetLinearVelocity(ToB2(m_SavedVelocity));
        m_Body->SetAngularVelocity(m_SavedAngular);
        if (!m_WriteBackAfterSweep) {
            // A kinematic sweep towards the transform: it is already there.
            m_SyncedPos = FromB2(m_Body->GetPosition());
            m_SyncedAngle = m_Body->GetAngle();
            return;
        }
        m_WriteBackAfterSweep = false;
    }
    if (m_Type != RigidbodyType2D::Static) Push();
}

void Rigidbody2D::Push() {
    const b2Vec2& bp = m_Body->GetPosition();
    const float a = m_Body->GetAngle();
    const Vector2 p{bp.x, bp.y};
    const bool moved = p != m_SyncedPos;
    const bool turned = a != m_SyncedAngle;
    if (!moved && !turned) return;
    Transform* t = transform();
    if (moved && turned) t->SetPositionAndRotation({p.x, p.y, m_Z}, TurnZ(a) * m_Tilt);
    else if (moved) t->SetPosition({p.x, p.y, m_Z});
    else t->SetRotation(TurnZ(a) * m_Tilt);
    m_SyncedPos = p;
    m_SyncedAngle = a;
    m_SyncedVersion = t->version();
}

// ---- properties -------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_Type) return;
    m_Type = type;
    if (!m_Body) return;
    if (m_RestoreVelocity) {
        m_RestoreVelocity = false;
        m_WriteBackAfterSweep = false;
    }
    m_Body->SetType(ToB2Type(type));
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == m_Simulated) return;
    m_Simulated = simulated;
    Reconcile();
}

Vector2 Rigidbody2D::position() const {
    if (m_Body) return FromB2(m_Body->GetPosition());
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (m_Body) return m_Body->GetAngle() * Mathf::Rad2Deg;
    return transform()->rotation().zAngle();
}

void Rigidbody2D::SetPosition(const Vector2& p) {
    Transform* t = transform();
    if (!m_Body) {
        const Vector3 cur = t->position();
        t->SetPosition({p.x, p.y, cur.z});
        return;
    }
    Pull(0.f);  // take in any other transform change first
    Teleport(p, m_Body->GetAngle());
    t->SetPosition({p.x, p.y, m_Z});
    m_SyncedVersion = t->version();
    m_MovePending = false;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    const float a = degrees * Mathf::Deg2Rad;
    if (!m_Body) {
        t->SetRotation(Quaternion::Euler(0.f, 0.f, degrees));
        return;
    }
    Pull(0.f);
    Teleport(FromB2(m_Body->GetPosition()), a);
    t->SetRotation(TurnZ(a) * m_Tilt);
    m_SyncedVersion = t->version();
    m_RotatePending = false;
}

void Rigidbody2D::MovePosition(const Vector2& p) {
    if (!m_Simulating) {
        SetPosition(p);
        return;
    }
    m_MoveTarget = p;
    m_MovePending = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!m_Simulating) {
        SetRotation(degrees);
        return;
    }
    m_RotateTarget = degrees * Mathf::Deg2Rad;
    m_RotatePending = true;
}

Vector2 Rigidbody2D::velocity() const { return m_Body ? FromB2(m_Body->GetLinearVelocity()) : m_Velocity; }

void Rigidbody2D::SetVelocity(const Vector2& v) {
    m_Velocity = v;
    if (m_Body) m_Body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return (m_Body ? m_Body->GetAngularVelocity() : m_AngularVelocity) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_AngularVelocity = degreesPerSecond * Mathf::Deg2Rad;
    if (m_Body) m_Body->SetAngularVelocity(m_AngularVelocity);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (!m_Body) return;
    m_Body->SetGravityScale(scale);
    if (m_Type == RigidbodyType2D::Dynamic && m_Simulating) m_Body->SetAwake(true);
}

void Rigidbody2D::SetDrag(float drag) {
    m_Drag = std::max(drag, 0.f);
    if (m_Body) m_Body->SetLinearDamping(m_Drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = std::max(drag, 0.f);
    if (m_Body) m_Body->SetAngularDamping(m_AngularDrag);
}

float Rigidbody2D::mass() const {
    if (m_UseAutoMass && m_Body && m_Type == RigidbodyType2D::Dynamic) return m_Body->GetMass();
    return m_Mass;
}

void Rigidbody2D::SetMass(float mass) {
    m_Mass = std::max(mass, 0.0001f);
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    m_UseAutoMass = autoMass;
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_FreezeRotation = freeze;
    if (!m_Body) return;
    m_Body->SetFixedRotation(freeze);  // resets the mass from the densities
    ApplyMass();
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    m_SleepMode = mode;
    if (m_Body) m_Body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);  // also wakes it
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    m_Detection = mode;
    if (m_Body) m_Body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (!m_Body || !m_Simulating) return;
    if (mode == ForceMode2D::Impulse) m_Body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else m_Body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode) {
    if (!m_Body || !m_Simulating) return;
    if (mode == ForceMode2D::Impulse) m_Body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else m_Body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_Body || !m_Simulating) return;
    if (mode == ForceMode2D::Impulse) m_Body->ApplyAngularImpulse(torque, true);
    else m_Body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return m_Body && m_Simulating && m_Body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (m_Body && m_Simulating) m_Body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (m_Body && m_Simulating) m_Body->SetAwake(false);
}
