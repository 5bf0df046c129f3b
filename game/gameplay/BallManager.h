// Scene singleton of the game scene that owns the balls: it queues ball
// requests and serves them on a time-sliced tick (at most NbBallPerCron balls
// every CronFrequency seconds, from a pool bounded by NbBallMax), spreads the
// balls over four physics layers in turn, and every frame gives back to the
// pool the balls that left the play area.
#pragma once
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallRequest.h"
#include "game/gameplay/Pool.h"
#include "game/foundation/SingletonMB.h"
#include "game/shop/ItemType.h"

class GameManager;
class GeneralManager;
class Material;
class PoolStateManager;
struct QualityConfig;

class BallManager : public SingletonMB<BallManager> {
public:
    // Culling bounds of the play area.
    static constexpr float kCullAbove = 50.f;            // world y above which a ball is gone
    static constexpr float kCullBelowFinalBucket = 50.f;  // units below the final bucket
    // HasEnabledMovingBall stops scanning from this many balls in use.
    static constexpr int kMovingScanLimit = 30;
    static constexpr float kMovingSqrSpeed = 0.05f;

    std::deque<BallRequest> m_BallRequests;
    std::vector<Ball*> Balls;  // every ball whose object is active
    const Prefab* m_BallPrefab = nullptr;
    int StartPoolSize = 600;
    int m_MaxPoolSize = 600;
    int m_MaxBallPerFrame = 3;
    int m_InstancesPerFrame = 50;
    int m_NbBallRequested = 0;
    int m_BallLayerIndex = 0;
    std::array<int, 4> ballLayers{9, 13, 14, 15};
    std::shared_ptr<Pool<Ball>> m_Pool;
    const QualityConfig* m_QualityConfig = nullptr;
    std::vector<std::shared_ptr<Material>> BallMaterials;
    std::vector<std::shared_ptr<Material>> SpecialBallMaterials;

    // Tier values taken from the quality configuration when the manager is created.
    float m_CronFrequency = 0.1f;
    float m_BallRadius = 0.9f;

    bool RequestBall(const BallRequest& request);
    int NbBallToRequest() const;
    int NbBallRequested() const { return m_NbBallRequested; }
    void RemoveBall(Ball* ball);
    // Takes a ball out of play for good: it leaves the pool and is destroyed;
    // its slot is free for a fresh ball at once.
    void DestroyBall(Ball* ball);
    bool IsBallInGame() const;
    bool HasEnabledMovingBall() const;
    void ReduceCollision(bool IsIgnoring);
    void IgnoreSelf(int Layer, bool IsIgnoring);
    void IgnoreOthers(int Layer, bool IsIgnoring);
    int BallLayer();
    // A new ball skin: every ball is destroyed and the pool is built again
    // from the new template (balls only).
    void ChangeBallSkin(ItemType itemType);
    // Whether the level being played is a coin bonus level.
    static bool CurrencyBonusLevelActive();

    // The serving tick.
    void Cron();

    int NbLockInstance() const { return m_Pool ? m_Pool->NbLockInstance() : 0; }
    int NbActiveInstance() const { return m_Pool ? m_Pool->NbActiveInstance() : 0; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend class Ball;
    void AddActiveBall(Ball* ball);
    void RemoveActiveBall(Ball* ball);
    void BuildPool();
    const Prefab* CurrentBallTemplate() const;

    PoolStateManager* m_PoolStateManager = nullptr;
    GameManager* m_GameManager = nullptr;
    GeneralManager* m_GeneralManager = nullptr;
    bool m_CronStarted = false;
    float m_NextCronTime = 0.f;
};
