#include "game/gameplay/BallManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PoolStateManager.h"

void BallManager::Awake() {
    m_PoolStateManager = GetComponent<PoolStateManager>();
    if (!m_PoolStateManager) m_PoolStateManager = gameObject()->AddComponent<PoolStateManager>();
    StartPoolSize = m_MaxPoolSize;
    Balls.reserve(static_cast<size_t>(StartPoolSize > 0 ? StartPoolSize : 0));
    BuildPool();
}

const Prefab* BallManager::CurrentBallTemplate() const { return m_BallPrefab; }

void BallManager::BuildPool() {
    m_Pool = m_PoolStateManager->CreatePool<Ball>(CurrentBallTemplate(), StartPoolSize, m_InstancesPerFrame);
}

void BallManager::Start() {
    ReduceCollision(false);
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

int BallManager::NbBallToRequest() const { return m_MaxPoolSize - m_NbBallRequested - NbLockInstance(); }

void BallManager::RemoveBall(Ball* ball) {
    if (ball) ball->SetPoolObjectState(PoolObjectState::ReadyToEnable);
}

void BallManager::DestroyBall(Ball* ball) {
    if (!ball || ball->IsDestroying()) return;
    if (m_Pool) m_Pool->Retire(ball);
    ball->gameObject()->SetActive(false);
    Object::Destroy(ball->gameObject());
}

bool BallManager::IsBallInGame() const { return NbActiveInstance() > 0; }

bool BallManager::HasEnabledMovingBall() const {
    if (!m_Pool || m_Pool->NbLockInstance() >= kMovingScanLimit) return false;
    for (Ball* b : m_Pool->EnabledObjects()) {
        if (!b || b->IsDestroying() || b->m_IsInsideFinal) continue;
        if (b->Velocity().sqrMagnitude() >= kMovingSqrSpeed) return true;
    }
    return false;
}

void BallManager::ReduceCollision(bool _IsIgnoring) {
    for (int layer : ballLayers) IgnoreSelf(layer, _IsIgnoring);
}

void BallManager::IgnoreSelf(int /*_Layer*/, bool /*_IsIgnoring*/) {}

void BallManager::IgnoreOthers(int /*_Layer*/, bool /*_IsIgnoring*/) {}

int BallManager::BallLayer() {
    m_BallLayerIndex = (m_BallLayerIndex + 1) % static_cast<int>(ballLayers.size());
    return ballLayers[static_cast<size_t>(m_BallLayerIndex)];
}

void BallManager::Cron() {
    if (!m_Pool) return;
    int i = 0;
    GameManager* gm = FindObjectOfType<GameManager>();
    while (!m_BallRequests.empty() && i < m_MaxBallPerFrame) {
        if (m_Pool->NbLockInstance() >= m_MaxPoolSize) break;
        BallRequest request = std::move(m_BallRequests.front());
        m_BallRequests.pop_front();
        Ball* ball = m_Pool->CreatePoolable(Vector3::zero());
        if (!ball) break;
        ball->Reset();
        ball->transform()->SetPosition(request.Pos);
        ball->gameObject()->SetLayer(BallLayer());
        ball->transform()->SetLocalScale(Vector3(m_BallRadius, m_BallRadius, m_BallRadius));
        ball->transform()->SetLocalRotation(Quaternion::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f),
                                                              Random::Range(0.f, 360.f)));
        ball->Init();
        if (gm) gm->NbActiveBall += 1;
        ++i;
        if (request.OnBallCreated) request.OnBallCreated(ball);
    }
    m_NbBallRequested -= i;
}

void BallManager::AddActiveBall(Ball* ball) {
    if (ball->m_BallsSlot >= 0) return;
    ball->m_BallsSlot = static_cast<int>(Balls.size());
    Balls.push_back(ball);
}

void BallManager::RemoveActiveBall(Ball* ball) {
    int slot = ball->m_BallsSlot;
    if (slot < 0 || slot >= static_cast<int>(Balls.size()) || Balls[static_cast<size_t>(slot)] != ball) return;
    Ball* last = Balls.back();
    Balls[static_cast<size_t>(slot)] = last;
    last->m_BallsSlot = slot;
    Balls.pop_back();
    ball->m_BallsSlot = -1;
}

void BallManager::Update() {
    if (m_CronStarted && Time::time() >= m_NextCronTime) {
        Cron();
        m_NextCronTime += m_CronFrequency;
        if (m_NextCronTime < Time::time()) m_NextCronTime = Time::time() + m_CronFrequency;
    }
}
