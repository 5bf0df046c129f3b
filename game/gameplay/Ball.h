// One pooled physics ball. It carries a ball value (how many balls it stands
// for), remembers which gates and cups it has already passed, and runs its
// own short animations (collider scale-in, the pour-out move, the teleport
// shrink and grow, the bumper's collider pause) in its Update: hundreds of
// balls are in flight at once, so these are plain timers, not coroutines.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/gameplay/Poolable.h"

class Bucket;
class Obstacle;
class Rigidbody2D;
class CircleCollider2D;
class Renderer;
class TrailRenderer;
class Material;
class BallManager;

class Ball : public Component, public Poolable<Ball> {
public:
    // The collider's radius after its scale-in (the ball's local unit radius).
    static constexpr float kColliderRadius = 0.5f;
    // Trails emit above this speed.
    static constexpr float kTrailSpeed = 5.f;

    int m_BallValue = 1;
    ::PoolObjectState m_PoolObjectState = ::PoolObjectState::ReadyToEnable;
    Event<Ball*, ::PoolObjectState, ::PoolObjectState> OnPoolObjectStateChanged;
    int m_Index = -1;
    std::vector<Obstacle*> ObstacleHitList;
    std::vector<Bucket*> BallBucketsHitList;
    bool m_IsInside = false;
    bool m_IsInsideFinal = false;
    bool m_IsAlreadyTeleported = false;
    bool m_CanBeMultiplied = false;
    float m_Radius = 0.f;
    float m_RadiusCollider = 0.f;
    bool m_MaterialIsLocked = false;
    // How many times the pool has served this ball: a ball met before an
    // advert is the same ball after it only while this has not changed.
    int m_ServeCount = 0;

    // Scene references (set by the ball template).
    Rigidbody2D* m_Rigidbody = nullptr;
    CircleCollider2D* m_Collider = nullptr;
    std::vector<Renderer*> m_Renderers;
    std::vector<TrailRenderer*> m_TrailRenderers;  // [0] normal trail, the others fever trails
    TrailRenderer* m_TeleportTrail = nullptr;       // cleared after a teleport
    Renderer* m_MeshRenderer = nullptr;             // the one whose material a skin replaces
    std::vector<Color> m_ColorFever;  // [0] is the normal colour

    // Poolable
    ::PoolObjectState PoolObjectState() const override { return m_PoolObjectState; }
    void SetPoolObjectState(::PoolObjectState state) override;
    ListenerId AddPoolObjectStateChangedListener(const Object* owner, StateListener fn) override {
        return OnPoolObjectStateChanged.Add(owner, std::move(fn));
    }
    void RemovePoolObjectStateChangedListener(ListenerId id) override { OnPoolObjectStateChanged.Remove(id); }
    GameObject* PoolGameObject() const override { return gameObject(); }
    int Index() const override { return m_Index; }
    void SetIndex(int index) override { m_Index = index; }
    ListenerId AddRemovedForGoodListener(const Object* owner, RemovedListener fn) override {
        return m_OnRemovedForGood.Add(owner, std::move(fn));
    }
    void RemoveRemovedForGoodListener(ListenerId id) override { m_OnRemovedForGood.Remove(id); }

    // Operations
    void Reset();
    void Init();
    // Whether `ball` is still the ball served as `serve`, in play and not yet
    // received by a cup or the final bucket.
    static bool IsSameBallInPlay(const Ball* ball, int serve);
    void ScaleInCollider(float delay);
    void SetMaterial(const std::shared_ptr<Material>& material);
    void MakeMeInsideBucket(Bucket* cup);
    void FreezeMeInsideBucket(Bucket* cup);
    void UnfreezeMeInsideBucket();
    // Pours the ball out of the cup it is parented to: from `start` to `end`
    // (end taken in the parent's space) over 0.25 s, then free fall.
    void ReleaseMe(Transform* start, Transform* end);
    void ThrowMe(const Vector2& velocity, float timing);
    // Moves the ball to the goal teleporter (its scale gives its width and height).
    void TeleportMe(Transform* m_TeleporterGoal, float CoefPositionX);
    // The fever look: the fever trails instead of the normal one, and the
    // renderers in m_ColorFever entry 1 (when the ball has them).
    void FeverOn();
    void FeverOff();
    void EmitTrail(bool on);

    // Body helpers used by the pool and the cups.
    Vector2 Velocity() const;
    void SetVelocity(const Vector2& v);

    // Whether a pour-out move or a teleport is under way (for tests and tools).
    bool IsReleasing() const { return m_ReleaseTime >= 0.f; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetColliderRadius(float r);
    void SetKinematic(bool kinematic);
    void SetColliderEnabled(bool on);
    void ShowNormalTrail(bool show);
    void EndRelease();

    Event<Ball*> m_OnRemovedForGood;

    // Collider scale-in: -1 when idle, else seconds since it was asked for.
    float m_ScaleInTime = -1.f;
    float m_ScaleInDelay = 0.f;
    // Pour-out move.
    float m_ReleaseTime = -1.f;
    Vector3 m_ReleaseFrom, m_ReleaseTo;  // local to the parent
    // Normal trail shown again 0.5 s after a reset.
    float m_TrailShowIn = -1.f;
    // Bumper throw: collider back on after this many seconds.
    float m_ThrowColliderIn = -1.f;
    // Teleport: -1 idle, else seconds since it started.
    float m_TeleportTime = -1.f;
    Vector3 m_TeleportTarget;
    int m_BallsSlot = -1;  // position in BallManager::Balls
    // What EmitTrail last wrote to the trails shown then; -1 once a trail
    // was shown or hidden since.
    int8_t m_TrailEmitting = -1;
    Ref<BallManager> m_Manager;
    friend class BallManager;
};
