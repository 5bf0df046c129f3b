/*
 * Takes a pooled ball through its time in play: served, held in a cup, poured, thrown or
 * teleported. The starting methods only set up the body and a timer; Update then advances the
 * timers, applies the steps and pauses itself once they are all idle. A negative timer means idle,
 * so a method that starts one must also resume Update. Reset has to come before Init, because it
 * clears the radius and the collider scale-in that Init sets up.
 */
#include "game/gameplay/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/Bucket.h"
#include "game/gameplay/GameplayTemplates.h"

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
    // Stored before the event is raised, so a listener that reads the ball already sees the new
    // state.
    m_PoolObjectState = state;
    OnPoolObjectStateChanged.Invoke(this, state, old);
}

void Ball::Awake() {
    m_Manager = BallManager::Instance();
    // Only fills in what the ball template left unset.
    if (!m_Rigidbody) m_Rigidbody = GetComponent<Rigidbody2D>();
    if (!m_Collider) m_Collider = GetComponent<CircleCollider2D>();
}

// The manager's active list follows the object's active state: MakeMeInsideBucket takes the ball
// off it by deactivating the object, and ReleaseMe puts it back by activating it.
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
    if (m_Rigidbody) {
        m_Rigidbody->SetVelocity(Vector2::zero());
        m_Rigidbody->SetAngularVelocity(0.f);
    }
    ShowNormalTrail(false);
    if (!m_TrailRenderers.empty() && m_TrailRenderers[0]) m_TrailRenderers[0]->Clear();
    // A ball served again leaves a past fever's look behind.
    bool feverLook = false;
    for (size_t i = 1; i < m_TrailRenderers.size(); ++i)
        if (TrailRenderer* t = m_TrailRenderers[i]; t && t->gameObject()->activeSelf()) {
            feverLook = true;
            t->Clear();
            t->gameObject()->SetActive(false);
            m_TrailEmitting = -1;
        }
    if (feverLook && !m_ColorFever.empty())
        for (Renderer* r : m_Renderers)
            if (r) r->color = m_ColorFever[0];
    m_TrailShowIn = kTrailHiddenAfterReset;
    // The trail timer just set needs Update, which the ball may have paused when its last timers
    // ran out.
    SetUpdatePaused(false);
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
    // A throw or teleport cut short leaves the collider off, and its timer was cleared above, so
    // Update would not switch it back on.
    SetColliderEnabled(true);
}

// The pool reuses ball objects, so the pointer alone does not identify a ball. One remembered at
// serve 3 and served again since has count 4 and is refused.
bool Ball::IsSameBallInPlay(const Ball* ball, int serve) {
    if (!ball || ball->IsDestroying() || ball->m_ServeCount != serve) return false;
    if (ball->m_PoolObjectState != ::PoolObjectState::Enabled || !ball->gameObject()->activeInHierarchy()) return false;
    return !ball->m_IsInside && !ball->m_IsInsideFinal;
}

void Ball::Init() {
    ++m_ServeCount;
    ScaleInCollider(0.f);
    // Read from the current scale, so the tier's size must be applied before Init. The teleport
    // shrinks from this value and grows back to it.
    m_Radius = transform()->localScale().x;
    // The trail in proportion to the ball (its size is the tier's).
    const BallTemplateConfig& cfg = GameplayTemplates::Ball;
    for (TrailRenderer* t : m_TrailRenderers) {
        if (!t) continue;
        t->startWidth = cfg.TrailWidth * m_Radius;
        t->maxLength = cfg.TrailLength * m_Radius;
        // At radius 0.4 the spacing is 0.1; at 0.04 a quarter would be 0.01, so the floor of 0.02
        // applies.
        t->minVertexDistance = std::max(0.02f, 0.25f * m_Radius);
    }
}

void Ball::ScaleInCollider(float delay) {
    // The delay counts from this call: with 0.25 s the radius stays 0 until then and is full at
    // 0.55 s.
    m_ScaleInDelay = delay;
    m_ScaleInTime = 0.f;
    SetUpdatePaused(false);
    SetColliderRadius(0.f);
}

void Ball::SetMaterial(const std::shared_ptr<Material>& material) {
    if (m_MaterialIsLocked || !material || !m_MeshRenderer) return;
    m_MeshRenderer->SetSharedMaterial(material);
}

void Ball::MakeMeInsideBucket(Bucket* cup) {
    m_IsInside = true;
    gameObject()->SetActive(false);
    SetKinematic(true);
    if (cup) transform()->SetParent(cup->transform(), true);
}

// Unlike MakeMeInsideBucket, this leaves the object active and m_IsInside unchanged; the ball just
// rides along with the cup until UnfreezeMeInsideBucket.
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
    // Read after the move to start, so without an end the ball stays at its starting point for the
    // length of the pour.
    Vector3 endWorld = end ? end->position() : transform()->position();
    // Kept in the parent's space, so the path follows a cup that moves or turns during the pour.
    m_ReleaseTo = parent ? parent->InverseTransformPoint(endWorld) : endWorld;
    m_ReleaseTime = 0.f;
    SetUpdatePaused(false);
    // The short path out of the cup is a move, not a fall: the body follows
    // the ball without gravity until it is free.
    SetKinematic(true);
    if (m_Rigidbody) m_Rigidbody->SetVelocity(Vector2::zero());
    // The delay equals the length of the move, so the collider has radius 0 all the way out and
    // grows once the ball is free.
    ScaleInCollider(kReleaseColliderDelay);
}

// Until this runs, a ball taken in by MakeMeInsideBucket still counts as inside, so
// IsSameBallInPlay refuses it during the pour. Only from here on can it be multiplied.
void Ball::EndRelease() {
    m_ReleaseTime = -1.f;
    transform()->SetParent(nullptr, true);
    SetKinematic(false);
    if (m_Rigidbody) m_Rigidbody->SetVelocity(Vector2::zero());
    m_IsInside = false;
    m_IsInsideFinal = false;
    m_CanBeMultiplied = true;
}

void Ball::ThrowMe(const Vector2& velocity, float timing) {
    SetColliderEnabled(false);
    if (m_Rigidbody) m_Rigidbody->SetVelocity(velocity);
    // The timing must be zero or more: a negative value reads as idle, and Update would not switch
    // the collider back on.
    m_ThrowColliderIn = timing;
    SetUpdatePaused(false);
}

void Ball::TeleportMe(Transform* m_TeleporterGoal, float CoefPositionX) {
    if (m_IsAlreadyTeleported || !m_TeleporterGoal) return;
    // Stays set after the arrival, so the goal teleporter cannot send the ball on again; Reset and
    // ReleaseMe clear it.
    m_IsAlreadyTeleported = true;
    SetColliderEnabled(false);
    SetKinematic(true);
    if (m_Rigidbody) m_Rigidbody->SetVelocity(Vector2::zero());
    Vector3 goal = m_TeleporterGoal->position();
    Vector3 size = m_TeleporterGoal->lossyScale();
    float r = Random::Range(-0.5f, 0.5f);
    // With a goal 2 wide and 1 high and a coefficient of 1, the ball lands 1 to the right of the
    // centre and between 0 and 1 below it.
    m_TeleportTarget = goal + Vector3(size.x * CoefPositionX * 0.5f, r * size.y - 0.5f, 0.f);
    m_TeleportTime = 0.f;
    SetUpdatePaused(false);
}

void Ball::FeverOn() {
    m_TrailEmitting = -1;
    // A ball without fever trails keeps its normal one, so it is not left with no trail at all.
    if (m_TrailRenderers.size() > 1) {
        for (size_t i = 1; i < m_TrailRenderers.size(); ++i)
            if (m_TrailRenderers[i]) m_TrailRenderers[i]->gameObject()->SetActive(true);
        ShowNormalTrail(false);
    }
    if (m_ColorFever.size() > 1)
        for (Renderer* r : m_Renderers)
            if (r) r->color = m_ColorFever[1];
}

void Ball::FeverOff() {
    m_TrailEmitting = -1;
    for (size_t i = 1; i < m_TrailRenderers.size(); ++i)
        if (m_TrailRenderers[i]) m_TrailRenderers[i]->gameObject()->SetActive(false);
    ShowNormalTrail(true);
    if (!m_ColorFever.empty())
        for (Renderer* r : m_Renderers)
            if (r) r->color = m_ColorFever[0];
}

void Ball::EmitTrail(bool on) {
    // Asked every frame; the trails are only written when the answer changes
    // or a trail was switched on or off since (FeverOn, FeverOff, Reset).
    const int8_t asked = on ? 1 : 0;
    if (m_TrailEmitting == asked) return;
    m_TrailEmitting = asked;
    // Hidden trails are skipped and keep their old setting, which is why showing one has to set
    // m_TrailEmitting back to -1.
    for (TrailRenderer* t : m_TrailRenderers)
        if (t && t->gameObject()->activeSelf()) t->emitting = on;
}

Vector2 Ball::Velocity() const { return m_Rigidbody ? m_Rigidbody->velocity() : Vector2::zero(); }

void Ball::SetVelocity(const Vector2& v) {
    if (m_Rigidbody) m_Rigidbody->SetVelocity(v);
}

void Ball::SetColliderRadius(float r) {
    m_RadiusCollider = r;
    if (m_Collider && m_Collider->radius() != r) m_Collider->SetRadius(r);
}

// Writes to the body only on a change, so callers need not check the current mode first.
void Ball::SetKinematic(bool kinematic) {
    if (m_Rigidbody && m_Rigidbody->isKinematic() != kinematic) m_Rigidbody->SetIsKinematic(kinematic);
}

void Ball::SetColliderEnabled(bool on) {
    if (m_Collider && m_Collider->enabled() != on) m_Collider->SetEnabled(on);
}

void Ball::ShowNormalTrail(bool show) {
    if (m_TrailRenderers.empty() || !m_TrailRenderers[0]) return;
    if (m_TrailRenderers[0]->enabled() != show) m_TrailRenderers[0]->SetEnabled(show);
}

void Ball::Update() {
    float dt = Time::deltaTime();
    if (m_ScaleInTime >= 0.f) {
        m_ScaleInTime += dt;
        // Negative during the delay, when the radius is left alone. Halfway, 0.15 s after the
        // delay, t is 0.5 and the radius 0.25.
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
            // The last frame usually overshoots the duration, so the ball is put exactly on the
            // target before EndRelease detaches it.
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
        // The time before this frame shows whether the shrink ended in it, so the jump to the goal
        // happens exactly once. Even a single frame of 0.35 s still makes the jump, then reaches
        // full size and ends the teleport.
        float before = m_TeleportTime;
        m_TeleportTime += dt;
        if (m_TeleportTime < kTeleportShrink) {
            float s = m_Radius * (1.f - m_TeleportTime / kTeleportShrink);
            transform()->SetLocalScale(Vector3(s, s, s));
        } else {
            if (before < kTeleportShrink) {
                transform()->SetPosition(m_TeleportTarget);
                // Physics and collisions resume at the goal while the ball is still growing: at
                // 0.25 s it has half its size.
                SetKinematic(false);
                SetColliderEnabled(true);
                if (m_TeleportTrail) m_TeleportTrail->Clear();
            }
            float t = (m_TeleportTime - kTeleportShrink) / kTeleportGrow;
            float s = m_Radius * (t >= 1.f ? 1.f : t);
            transform()->SetLocalScale(Vector3(s, s, s));
            if (t >= 1.f) m_TeleportTime = -1.f;
        }
    }
    // Nothing left to time: the ball leaves the Update loop until one of its
    // timers is set again (each setter resumes it).
    if (m_ScaleInTime < 0.f && m_ReleaseTime < 0.f && m_TrailShowIn < 0.f && m_ThrowColliderIn < 0.f && m_TeleportTime < 0.f)
        SetUpdatePaused(true);
}
