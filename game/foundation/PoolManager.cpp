/*
 * Each copy is its own pooled element, so the pick returns it unchanged.
 */
#include "game/foundation/PoolManager.h"

void PoolManager::CreatePool(const std::string& Name, const Prefab* prefab, int InitialCount, bool LimitedPool) {
    CreatePoolWith(Name, prefab, InitialCount, LimitedPool, [](GameObject* g) { return g; });
}
