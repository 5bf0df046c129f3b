/*
 * Hands out pooled balls and takes them back. RequestBall queues a request and raises
 * m_NbBallRequested; Cron later turns queued requests into placed, initialised balls and lowers
 * that counter by the number served. Update first runs Cron when it is due, then walks Balls, the
 * list of active balls, and returns those outside the play area. The list and each ball's
 * m_BallsSlot must stay in step, which AddActiveBall and RemoveActiveBall see to. Awake has to
 * build the pool before a tick can serve, and a ball skin change replaces the pool while the
 * queued requests stay.
 */
#include "game/gameplay/BallManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/config/FeatureManager.h"
#include "game/core/GeneralManager.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/PoolStateManager.h"
#include "game/level/LevelManager.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/run/GameManager.h"
#include "game/services/QualityController.h"
#include "game/shop/ShopManager.h"

namespace {
// A rotation drawn uniformly over every orientation.
Quaternion RandomRotation() {
    float u1 = Random::value(), u2 = Random::value(), u3 = Random::value();
    // The squares of the four components add up to (1 - u1) + u1 = 1, so the quaternion has unit
    // length; without the square roots the orientations would not be evenly spread.
    float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    float t2 = 2.f * Mathf::PI * u2, t3 = 2.f * Mathf::PI * u3;
    return Quaternion(a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3));
}
}  // namespace

void BallManager::Awake() {
    m_PoolStateManager = GetComponent<PoolStateManager>();
    if (!m_PoolStateManager) m_PoolStateManager = gameObject()->AddComponent<PoolStateManager>();
    if (!m_BallPrefab) m_BallPrefab = Prefab::Get(GameplayTemplates::BallName);
    m_QualityConfig = QualityController::Active();
    // Without a quality configuration the defaults of the header stay in force. These values must
    // be read before BuildPool, which sizes the pool from them.
    if (m_QualityConfig) {
        m_MaxPoolSize = m_QualityConfig->NbBallMax;
        m_MaxBallPerFrame = m_QualityConfig->NbBallPerCron;
        m_CronFrequency = m_QualityConfig->CronFrequency;
        m_BallRadius = m_QualityConfig->BallRadius;
    }
    BallMaterials = GameplayTemplates::RuntimeBallMaterials();
    SpecialBallMaterials = GameplayTemplates::SpecialBallMaterials();
    StartPoolSize = m_MaxPoolSize;
    // A negative size cast to size_t would become a huge reservation, hence the floor of 0.
    Balls.reserve(static_cast<size_t>(StartPoolSize > 0 ? StartPoolSize : 0));
    BuildPool();
}

bool BallManager::CurrencyBonusLevelActive() {
    CurrencyBonusLevelManager* bonus = CurrencyBonusLevelManager::Instance();
    return bonus && bonus->IsActive();
}

// Chooses in order of priority: the coin during a bonus level, then the worn ball skin while the
// shop is on, then the plain ball. A coin prefab or skin that is not found falls through to the
// next choice.
const Prefab* BallManager::CurrentBallTemplate() const {
    if (CurrencyBonusLevelActive()) {
        // The coin takes the bonus level's own look.
        if (const CurrencyBonusLevelConfig* bonus = CurrencyBonusLevelManager::Instance()->Config())
            GameplayTemplates::CoinBallMaterial()->SetColor(bonus->CoinPrefab.Primary);
        if (const Prefab* coin = Prefab::Get(GameplayTemplates::CoinBallName)) return coin;
    }
    if (FeatureManager::IsOn(&FeatureConfiguration::Shop))
        if (ShopManager* shop = ShopManager::Instance())
            if (const Item* skin = shop->CurrentlySelected(ItemType::Ball)) return GameplayTemplates::BallFor(skin);
    return m_BallPrefab;
}

void BallManager::ChangeBallSkin(ItemType itemType) {
    if (itemType != ItemType::Ball) return;
    if (m_Pool) {
        m_Pool->Dispose();
        m_PoolStateManager->ReleasePool(m_Pool);
    }
    // Update must not walk pointers to balls of the pool just disposed of, so the list is emptied
    // before the new pool is built.
    Balls.clear();
    BuildPool();
}

void BallManager::BuildPool() {
    m_Pool = m_PoolStateManager->CreatePool<Ball>(CurrentBallTemplate(), StartPoolSize, m_InstancesPerFrame);
}

void BallManager::Start() {
    m_GameManager = GameManager::Instance();
    m_GeneralManager = GeneralManager::Instance();
    // False switches collisions on between balls that share a layer.
    ReduceCollision(false);
    if (ShopManager* shop = ShopManager::Instance()) shop->OnSkinChanged.Add(this, &BallManager::ChangeBallSkin);
    // The serving tick runs at once, then every CronFrequency seconds.
    m_CronStarted = true;
    m_NextCronTime = Time::time();
    Cron();
    m_NextCronTime += m_CronFrequency;
}

bool BallManager::RequestBall(const BallRequest& request) {
    if (NbBallToRequest() <= 0) return false;
    ++m_NbBallRequested;
    m_BallRequests.push_back(request);
    return true;
}

// Waiting requests count against the limit as well as balls in use: with a maximum of 600, 20
// waiting and 550 in use, 30 more can be requested.
int BallManager::NbBallToRequest() const { return m_MaxPoolSize - m_NbBallRequested - NbLockInstance(); }

void BallManager::RemoveBall(Ball* ball) {
    if (ball) ball->SetPoolObjectState(PoolObjectState::ReadyToEnable);
}

// A ball already being destroyed is left alone, so the pool is not asked to retire it twice.
void BallManager::DestroyBall(Ball* ball) {
    if (!ball || ball->IsDestroying()) return;
    if (m_Pool) m_Pool->Retire(ball);
    ball->gameObject()->SetActive(false);
    Object::Destroy(ball->gameObject());
}

// Requests still waiting in the queue do not count here, as they have no ball yet.
bool BallManager::IsBallInGame() const { return NbActiveInstance() > 0; }

bool BallManager::HasEnabledMovingBall() const {
    // With many balls in use the answer is always no: scanning them every
    // frame would cost more than the check is worth.
    if (!m_Pool || m_Pool->NbLockInstance() >= kMovingScanLimit) return false;
    for (Ball* b : m_Pool->EnabledObjects()) {
        if (!b || b->IsDestroying() || b->m_IsInsideFinal) continue;
        // Compares squared speeds to spare a square root: 0.05 stands for a speed of about 0.22
        // units per second.
        if (b->Velocity().sqrMagnitude() >= kMovingSqrSpeed) return true;
    }
    return false;
}

// True lets balls of the same layer pass through each other, while balls of different layers keep
// their setting. With balls dealt evenly over four layers, that is roughly one pair in four.
void BallManager::ReduceCollision(bool IsIgnoring) {
    for (int layer : ballLayers) IgnoreSelf(layer, IsIgnoring);
}

void BallManager::IgnoreSelf(int Layer, bool IsIgnoring) { Physics2D::IgnoreLayerCollision(Layer, Layer, IsIgnoring); }

void BallManager::IgnoreOthers(int Layer, bool IsIgnoring) {
    for (int other : ballLayers)
        if (other != Layer) Physics2D::IgnoreLayerCollision(Layer, other, IsIgnoring);
}

int BallManager::BallLayer() {
    // The index advances before it is read, so from 0 the layers come out as 13, 14, 15, 9, then
    // 13 again.
    m_BallLayerIndex = (m_BallLayerIndex + 1) % static_cast<int>(ballLayers.size());
    return ballLayers[static_cast<size_t>(m_BallLayerIndex)];
}

// Serves from the front of the queue until it is empty, the limit per tick is reached or the pool
// is full. With the default limit of 3, ten requests take four ticks: 3, 3, 3 and 1.
void BallManager::Cron() {
    if (!m_Pool) return;
    int i = 0;
    // Looked up once per tick, not per ball.
    const bool bonusLevel = !m_BallRequests.empty() && CurrencyBonusLevelActive();
    // Stays null, leaving the template's material, when the shop is off, or in a bonus level while
    // CurrencyBonusLevelV2 is on.
    const Item* skin = nullptr;
    if (!m_BallRequests.empty() && FeatureManager::IsOn(&FeatureConfiguration::Shop) &&
        !(FeatureManager::IsOn(&FeatureConfiguration::CurrencyBonusLevelV2) && bonusLevel))
        if (ShopManager* shop = ShopManager::Instance()) skin = shop->CurrentlySelected(ItemType::Ball);
    while (!m_BallRequests.empty() && i < m_MaxBallPerFrame) {
        // Tested before the request is taken out, so that it keeps its place in the queue for a
        // later tick.
        if (m_Pool->NbLockInstance() >= m_MaxPoolSize) break;
        BallRequest request = std::move(m_BallRequests.front());
        m_BallRequests.pop_front();
        Ball* ball = m_Pool->CreatePoolable(Vector3::zero());
        if (!ball) break;
        ball->Reset();
        ball->transform()->SetPosition(request.Pos);
        ball->gameObject()->SetLayer(BallLayer());
        ball->transform()->SetLocalScale(Vector3(m_BallRadius, m_BallRadius, m_BallRadius));
        ball->transform()->SetLocalRotation(bonusLevel ? Quaternion::identity() : RandomRotation());
        ball->Init();
        if (skin && skin->CanBeModifiedInRuntime) {
            const auto& materials = skin->IsSpecial ? SpecialBallMaterials : BallMaterials;
            if (!materials.empty()) ball->SetMaterial(materials[static_cast<size_t>(Random::Range(0, static_cast<int>(materials.size())))]);
        }
        if (m_GameManager) m_GameManager->NbActiveBall += 1;
        ++i;
        // Called last, so the callback gets a ball that is already placed, scaled, initialised and
        // coloured, and can still override any of it.
        if (request.OnBallCreated) request.OnBallCreated(ball);
    }
    // Subtracts only what this tick served, so a request added by a callback during the loop stays
    // counted.
    m_NbBallRequested -= i;
}

void BallManager::AddActiveBall(Ball* ball) {
    // A slot of 0 or more means the ball is already listed; adding it again would leave a
    // duplicate entry.
    if (ball->m_BallsSlot >= 0) return;
    ball->m_BallsSlot = static_cast<int>(Balls.size());
    Balls.push_back(ball);
}

void BallManager::RemoveActiveBall(Ball* ball) {
    int slot = ball->m_BallsSlot;
    // Clearing the list does not reset the slots of its balls, so a slot may be out of range or
    // belong to another ball by now; the entry itself is checked before anything moves.
    if (slot < 0 || slot >= static_cast<int>(Balls.size()) || Balls[static_cast<size_t>(slot)] != ball) return;
    Ball* last = Balls.back();
    // The last ball fills the gap, so removal needs no shifting: taking B out of A, B, C, D gives
    // A, D, C. The removed ball's slot is reset at the end, which also holds when it was the last
    // one itself.
    Balls[static_cast<size_t>(slot)] = last;
    last->m_BallsSlot = slot;
    Balls.pop_back();
    ball->m_BallsSlot = -1;
}

void BallManager::Update() {
    if (m_CronStarted && Time::time() >= m_NextCronTime) {
        Cron();
        m_NextCronTime += m_CronFrequency;
        // After a long frame the missed ticks are dropped instead of being served in a burst. With
        // a period of 0.1, a tick due at 2.0 but run at 2.5 is next due at 2.6, not 2.1.
        if (m_NextCronTime < Time::time()) m_NextCronTime = Time::time() + m_CronFrequency;
    }
    // Serving above goes on in the menu; only the per-ball work below stops there.
    if (!m_GeneralManager || m_GeneralManager->State() == GameState::Menu) return;

    // The play area: above the level, below the final bucket, beyond the screen's sides.
    LevelManager* level = LevelManager::Instance();
    float halfWidth = level ? level->HalfScreenWidth : 0.f;
    bool cullSides = halfWidth > 0.f;
    bool cullBelow = level && level->FinalBallBucket;
    float floorY = cullBelow ? level->FinalBallBucket->transform()->position().y - kCullBelowFinalBucket : 0.f;

    // Runs backwards because RemoveActiveBall moves the last ball into the freed slot: that ball
    // has already been handled, so none is skipped.
    for (size_t k = Balls.size(); k-- > 0;) {
        if (k >= Balls.size()) continue;  // a ball given back earlier in this loop shortened the list
        Ball* ball = Balls[k];
        if (!ball || ball->IsDestroying()) continue;
        Vector2 v = ball->Velocity();
        // A ball inside a cup may fall or slide but not rise, so it cannot bounce back out.
        if (ball->m_IsInside && v.y > 0.f) {
            v.y = 0.f;
            ball->SetVelocity(v);
        }
        ball->EmitTrail(v.magnitude() > Ball::kTrailSpeed);
        Vector3 p = ball->transform()->position();
        if (p.y > kCullAbove || (cullBelow && p.y < floorY) || (cullSides && std::fabs(p.x) > halfWidth))
            RemoveBall(ball);
    }
}
