// Base of the game's scene managers: one object of its kind lives in the
// loaded scene and everyone reaches it through Instance().
//
//   class GameManager : public SingletonMB<GameManager> { ... };
//   if (auto* gm = GameManager::Instance()) gm->StartGame();
//
// Instance() returns null when the scene has none and never creates one. A
// destroyed instance is forgotten, so after a scene reload the next call
// finds the new scene's manager. (The foundation library's own copy of this
// base, with an English warning, is Singleton<T>.)
#pragma once
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SceneSingletonLookup.h"

template <class T>
class SingletonMB : public Component {
public:
    static T* Instance() {
        return foundation_detail::FindSceneSingleton<T>(instance, lock,
                                                        "Il y a plusieurs managers du meme type sur la scène : ",
                                                        foundation_detail::LiveInstances<T, SingletonMB<T>>());
    }

    // Shows or hides the instance's object (nothing when there is none).
    static void SetActive(bool active) {
        if (T* t = Instance()) t->gameObject()->SetActive(active);
    }

    // True once the application has started quitting.
    static bool IsQuitting() { return isQuitting; }

    // Called when the singleton's object is destroyed; nothing in the base.
    // A manager that overrides OnDestroy calls SingletonMB::OnDestroy() to keep it.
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
