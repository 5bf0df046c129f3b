/*
 * Creates one pool on waking, then at intervals takes an object from it and moves it here.
 */
#include "game/foundation/PoolGenerator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/PoolManager.h"

void PoolGenerator::Awake() {
    if (auto* pools = PoolManager::Instance()) pools->CreatePool("TestPool", m_PoolObject, 4, m_isLimited);
}

void PoolGenerator::Update() {
    if (Time::time() - m_GenerationTime <= c_GenerationRate) return;
    // Stamped before the lookup, so a missing manager is retried only after another interval.
    m_GenerationTime = Time::time();
    auto* pools = PoolManager::Instance();
    if (!pools) return;
    if (GameObject* g = pools->GetInstance("TestPool")) g->transform()->SetPosition(transform()->position());
}
