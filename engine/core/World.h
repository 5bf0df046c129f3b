// The registry of every live game object and component, and the frame
// phases that walk them. Game code reaches it through GameObject, Component,
// SceneManager and FindObjectOfType; the app loop drives it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class World {
public:
    // Creation hooks of objects created while a batch is open (a template
    // being instantiated, a scene being built) run when the outermost batch
    // closes, in creation order.
    static void BeginAwakeBatch();
    static void EndAwakeBatch();

    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // End of frame: destroys what was marked, children first, until nothing is left.
    static void ProcessDestroyQueue();

    // Destroys every object of the scene (survivors too when `all`), now.
    static void DestroyScene(int scene);
    static void DestroyAll();

    static int ActiveScene() { return s_ActiveScene; }
    static void SetActiveScene(int handle) { s_ActiveScene = handle; }

    // Every object in creation order (destroyed ones skipped).
    static void ForEachObject(const std::function<void(GameObject*)>& fn);
    static size_t ObjectCount();

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (auto& g : Objects()) {
            if (!g || g->IsDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
            if (T* t = g->template GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto& g : Objects()) {
            if (!g || g->IsDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
            for (auto& c : g->components())
                if (!c->IsDestroying())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Changes whenever an object or a component is made, queued for
    // destruction or destroyed: a search by type that found nothing holds
    // until it changes (never 0).
    static uint64_t contentsVersion() { return s_ContentsVersion; }

    // Raised after an object's layer changed (the physics re-filters its colliders).
    static Event<GameObject*>& OnLayerChanged();

private:
    friend struct WorldInternal;  // the engine's own bookkeeping: World_internal.h
    // Every object slot in creation order (null until compacted).
    static std::vector<std::unique_ptr<GameObject>>& Objects();
    static inline int s_ActiveScene = 1;
    static inline uint64_t s_ContentsVersion = 1;
};

template <class T> T* FindObjectOfType(bool includeInactive = false) { return World::FindObjectOfType<T>(includeInactive); }
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return World::FindObjectsOfType<T>(includeInactive); }
