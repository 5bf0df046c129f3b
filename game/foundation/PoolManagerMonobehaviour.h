// The library's named pool of components (a scene singleton): each copy of
// the template is handed out as one of its components. See
// NamedPoolManager.h for how the pools behave.
//
//   pools->CreatePool<Coin>("Coin", coinPrefab, 8, false);
//   Coin* c = pools->GetInstance<Coin>("Coin");
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/foundation/NamedPoolManager.h"

class PoolManagerMonobehaviour : public NamedPoolManager<PoolManagerMonobehaviour, Component> {
public:
    // Raised with the component just before it is activated and handed out,
    // and just before it is deactivated and taken back.
    Event<Component*> OnGetInstanceRequested;
    Event<Component*> OnFreeInstanceRequested;

    // Pools the root's component of type T.
    template <class T>
    void CreatePool(const std::string& Name, const Prefab* prefab, int InitialCount, bool LimitedPool) {
        CreatePoolWith(Name, prefab, InitialCount, LimitedPool, [](GameObject* g) -> Component* { return g->GetComponent<T>(); });
    }
    // Pools the root's first component (after its transform).
    void CreatePool(const std::string& Name, const Prefab* prefab, int InitialCount, bool LimitedPool);

    using NamedPoolManager::GetInstance;
    template <class T>
    T* GetInstance(const std::string& Id) {
        return dynamic_cast<T*>(GetInstance(Id));
    }

protected:
    void OnGetInstance(Component* c) override { OnGetInstanceRequested.Invoke(c); }
    void OnFreeInstance(Component* c) override { OnFreeInstanceRequested.Invoke(c); }
};
