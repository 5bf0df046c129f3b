// Scene singleton that builds pools over several frames and parents every
// parked element. It keeps the pools it built alive for its own life, so an
// element destroyed late in a scene unload never calls into a freed pool.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/gameplay/Pool.h"
#include "game/foundation/SingletonMB.h"

class PoolStateManager : public SingletonMB<PoolStateManager> {
public:
    // Makes an empty pool, starts filling it with `startSize` copies of
    // `prefab`, `instancesPerFrame` per frame (all at once when <= 0), and
    // returns it at once: the pool is usable before it is full.
    template <class T>
    std::shared_ptr<Pool<T>> CreatePool(const Prefab* prefab, int startSize, int instancesPerFrame) {
        auto pool = std::make_shared<Pool<T>>();
        m_Pools.push_back(pool);
        StartCoroutine(InitialisePool<T>(pool, prefab, startSize, instancesPerFrame));
        return pool;
    }

    // Forgets a pool that was disposed (its elements are already destroyed).
    void ReleasePool(const std::shared_ptr<void>& pool) { std::erase(m_Pools, pool); }

private:
    template <class T>
    Routine InitialisePool(std::shared_ptr<Pool<T>> pool, const Prefab* prefab, int startSize, int instancesPerFrame) {
        pool->Initialise(prefab, transform(), this);
        while (!pool->IsDisposed() && pool->NbCreated() < startSize) {
            int batch = instancesPerFrame <= 0 ? startSize : instancesPerFrame;
            for (int i = 0; i < batch && pool->NbCreated() < startSize; ++i)
                if (!pool->AddNewElement()) co_return;  // no template: nothing to fill with
            if (pool->NbCreated() < startSize) co_await NextFrame();
        }
    }

    std::vector<std::shared_ptr<void>> m_Pools;
};
