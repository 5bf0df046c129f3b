#include "game/foundation/PoolManagerMonobehaviour.h"

void PoolManagerMonobehaviour::CreatePool(const std::string& _Name, const Prefab* _Prefab, int _InitialCount,
                                          bool _LimitedPool) {
    CreatePoolWith(_Name, _Prefab, _InitialCount, _LimitedPool, [](GameObject* g) -> Component* {
        for (auto& c : g->components())
            if (!c->IsTransform() && !c->IsDestroying()) return c.get();
        return nullptr;
    });
}
