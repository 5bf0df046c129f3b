// The foundation library's scene-singleton base: the same as the game's
// SingletonMB<T>, with the library's English warning. The named pools
// (PoolManager, PoolManagerMonobehaviour) are singletons of this base.
//
//   if (auto* pools = PoolManager::Instance()) pools->GetInstance("Coins");
#pragma once
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SceneSingletonLookup.h"

template <class T>
class Singleton : public Component {
public:
    // The scene's instance, or null; never creates one.
    static T* Instance() {
        return foundation_detail::FindSceneSingleton<T>(instance, lock,
                                                        "There is more than one manager of this type in this scene : ",
                                                        foundation_detail::LiveInstances<T, Singleton<T>>());
    }

    static void SetActive(bool active) {
        if (T* t = Instance()) t->gameObject()->SetActive(active);
    }

    static bool IsQuitting() { return isQuitting; }

    // Called when the singleton's object is destroyed; nothing in the base.
    // A manager that overrides OnDestroy calls Singleton::OnDestroy() to keep it.
    virtual void OnDestroySpecific() {}

    void OnDestroy() override { OnDestroySpecific(); }
    void OnApplicationQuit() override { isQuitting = true; }

private:
    // T's instances listed, so that a lookup searches nothing while there is at most one.
    foundation_detail::SceneSingletonEntry<T> m_SingletonEntry{this};
    static inline Ref<T> instance;
    static inline std::mutex lock;
    static inline bool isQuitting = false;
};
