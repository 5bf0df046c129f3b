#include "game/gameplay/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/Bucket.h"

namespace {
constexpr float kScaleInDuration = 0.3f;
constexpr float kReleaseDuration = 0.25f;
constexpr float kReleaseColliderDelay = 0.25f;
constexpr float kTrailHiddenAfterReset = 0.5f;
constexpr float kTeleportShrink = 0.2f;
constexpr float kTeleportGrow = 0.1f;
}  // namespace

void Ball::SetPoolObjectState(::PoolObjectState state) {
    if (state == m_PoolObjectState) return;
    ::PoolObjectState old = m_PoolObjectState;
    m_PoolObjectState = state;
    OnPoolObjectStateChanged.Invoke(this, state, old);
}

void Ball::Awake() { m_Manager = FindObjectOfType<BallManager>(); }

void Ball::OnEnable() {
    if (BallManager* m = m_Manager.get()) m->AddActiveBall(this);
}

void Ball::OnDisable() {
    if (BallManager* m = m_Manager.get()) m->RemoveActiveBall(this);
}

void Ball::OnDestroy() {
    // A ball destroyed while it still belongs to its pool frees its slot.
    m_OnRemovedForGood.Invoke(this);
}

void Ball::Reset() {
    m_CanBeMultiplied = false;
    SetKinematic(false);
    SetVelocity(Vector2::zero());
    ShowNormalTrail(false);
    m_TrailShowIn = kTrailHiddenAfterReset;
    m_BallValue = 1;
    m_IsInside = false;
    m_IsInsideFinal = false;
    m_IsAlreadyTeleported = false;
    transform()->SetParent(nullptr);
    m_Radius = 0.f;
    m_RadiusCollider = 0.f;
    SetColliderRadius(0.f);
    ObstacleHitList.clear();
    BallBucketsHitList.clear();
    m_ScaleInTime = -1.f;
    m_ReleaseTime = -1.f;
    m_ThrowColliderIn = -1.f;
    m_TeleportTime = -1.f;
    SetColliderEnabled(true);
}

void Ball::Init() {
    ScaleInCollider(0.f);
    m_Radius = transform()->localScale().x;
}

void Ball::ScaleInCollider(float delay) {
    m_ScaleInDelay = delay;
    m_ScaleInTime = 0.f;
    m_RadiusCollider = 0.f;
    SetColliderRadius(0.f);
}

void Ball::SetMaterial(Material* material) {
    if (m_MaterialIsLocked || !material) return;
    // The mesh renderer's shared material is replaced once rendering lands.
}

void Ball::MakeMeInsideBucket(Bucket* cup) {
    m_IsInside = true;
    gameObject()->SetActive(false);
    SetKinematic(true);
    if (cup) transform()->SetParent(cup->transform(), true);
}

void Ball::FreezeMeInsideBucket(Bucket* cup) {
    SetKinematic(true);
    if (cup) transform()->SetParent(cup->transform(), true);
    ShowNormalTrail(false);
}

void Ball::UnfreezeMeInsideBucket() {
    SetKinematic(false);
    transform()->SetParent(nullptr, true);
}

void Ball::ReleaseMe(Transform* start, Transform* end) {
    gameObject()->SetActive(true);
    m_IsAlreadyTeleported = false;
    if (start) transform()->SetPosition(start->position());
    Transform* parent = transform()->parent();
    m_ReleaseFrom = transform()->localPosition();
    Vector3 endWorld = end ? end->position() : transform()->position();
    m_ReleaseTo = parent ? parent->InverseTransformPoint(endWorld) : endWorld;
    m_ReleaseTime = 0.f;
    SetKinematic(true);  // the short path out of the cup is a move, not a fall
    ScaleInCollider(kReleaseColliderDelay);
}

void Ball::EndRelease() {
    m_ReleaseTime = -1.f;
    transform()->SetParent(nullptr, true);
    SetKinematic(false);
    SetVelocity(Vector2::zero());
    m_IsInside = false;
    m_IsInsideFinal = false;
    m_CanBeMultiplied = true;
}

void Ball::ThrowMe(const Vector2& velocity, float timing) {
    SetColliderEnabled(false);
    SetVelocity(velocity);
    m_ThrowColliderIn = timing;
}

void Ball::TeleportMe(Transform* m_TeleporterGoal, float _CoefPositionX) {
    if (m_IsAlreadyTeleported || !m_TeleporterGoal) return;
    m_IsAlreadyTeleported = true;
    SetColliderEnabled(false);
    SetKinematic(true);
    SetVelocity(Vector2::zero());
    Vector3 goal = m_TeleporterGoal->position();
    Vector3 size = m_TeleporterGoal->lossyScale();
    float r = Random::Range(-0.5f, 0.5f);
    m_TeleportTarget = goal + Vector3(size.x * _CoefPositionX * 0.5f, r * size.y - 0.5f, 0.f);
    m_TeleportTime = 0.f;
}

void Ball::FeverOff() {
    // Fever trails hidden, normal trail shown, colours back to the normal one:
    // applied to the renderers once rendering lands.
}

void Ball::EmitTrail(bool /*on*/) {}

Vector2 Ball::Velocity() const { return Vector2::zero(); }
void Ball::SetVelocity(const Vector2& /*v*/) {}
void Ball::SetColliderRadius(float r) { m_RadiusCollider = r; }
void Ball::SetKinematic(bool /*kinematic*/) {}
void Ball::SetColliderEnabled(bool /*on*/) {}
void Ball::ShowNormalTrail(bool /*show*/) {}

void Ball::Update() {
    float dt = Time::deltaTime();
    if (m_ScaleInTime >= 0.f) {
        m_ScaleInTime += dt;
        float t = (m_ScaleInTime - m_ScaleInDelay) / kScaleInDuration;
        if (t >= 1.f) {
            SetColliderRadius(kColliderRadius);
            m_ScaleInTime = -1.f;
        } else if (t > 0.f) {
            SetColliderRadius(kColliderRadius * t);
        }
    }
    if (m_ReleaseTime >= 0.f) {
        m_ReleaseTime += dt;
        float t = m_ReleaseTime / kReleaseDuration;
        if (t >= 1.f) {
            transform()->SetLocalPosition(m_ReleaseTo);
            EndRelease();
        } else {
            transform()->SetLocalPosition(Vector3::LerpUnclamped(m_ReleaseFrom, m_ReleaseTo, t));
        }
    }
    if (m_TrailShowIn >= 0.f) {
        m_TrailShowIn -= dt;
        if (m_TrailShowIn < 0.f) ShowNormalTrail(true);
    }
    if (m_ThrowColliderIn >= 0.f) {
        m_ThrowColliderIn -= dt;
        if (m_ThrowColliderIn < 0.f) SetColliderEnabled(true);
    }
    if (m_TeleportTime >= 0.f) {
        float before = m_TeleportTime;
        m_TeleportTime += dt;
        if (m_TeleportTime < kTeleportShrink) {
            float s = m_Radius * (1.f - m_TeleportTime / kTeleportShrink);
            transform()->SetLocalScale(Vector3(s, s, s));
        } else {
            if (before < kTeleportShrink) {
                transform()->SetPosition(m_TeleportTarget);
                SetKinematic(false);
                SetColliderEnabled(true);
                // the teleport trail is cleared here once trails land
            }
            float t = (m_TeleportTime - kTeleportShrink) / kTeleportGrow;
            float s = m_Radius * (t >= 1.f ? 1.f : t);
            transform()->SetLocalScale(Vector3(s, s, s));
            if (t >= 1.f) m_TeleportTime = -1.f;
        }
    }
}
