#include "game/foundation/PoolManager.h"

void PoolManager::CreatePool(const std::string& _Name, const Prefab* _Prefab, int _InitialCount, bool _LimitedPool) {
    CreatePoolWith(_Name, _Prefab, _InitialCount, _LimitedPool, [](GameObject* g) { return g; });
}
