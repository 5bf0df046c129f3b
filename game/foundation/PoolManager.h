// The library's named pool of plain scene objects (a scene singleton).
// See NamedPoolManager.h for how the pools behave.
#pragma once
#include <string>

#include "game/foundation/NamedPoolManager.h"

class PoolManager : public NamedPoolManager<PoolManager, GameObject> {
public:
    // `InitialCount` inactive copies of `prefab` under the manager, named
    // the template's name followed by their number (Coin0, Coin1, ...).
    void CreatePool(const std::string& Name, const Prefab* prefab, int InitialCount, bool LimitedPool);
};
