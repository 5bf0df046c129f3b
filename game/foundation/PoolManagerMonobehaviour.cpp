/*
 * Pools each copy through its first component that is neither a transform nor being destroyed.
 */
#include "game/foundation/PoolManagerMonobehaviour.h"

void PoolManagerMonobehaviour::CreatePool(const std::string& Name, const Prefab* prefab, int InitialCount,
                                          bool LimitedPool) {
    CreatePoolWith(Name, prefab, InitialCount, LimitedPool, [](GameObject* g) -> Component* {
        for (auto& c : g->components())
            if (!c->IsTransform() && !c->IsDestroying()) return c.get();
        // Null makes the base log an error and destroy the copy.
        return nullptr;
    });
}
