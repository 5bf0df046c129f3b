// The world's own bookkeeping, called only by the engine core (GameObject,
// Component, Object and World itself): registering objects and components,
// activation and enable changes, the update lists and the destroy queue.
// Game code and the rest of the engine use World.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Component;
class GameObject;
class Object;

struct WorldInternal {
    static std::vector<std::unique_ptr<GameObject>>& Objects();
    static void Register(std::unique_ptr<GameObject> g);
    static void ComponentAdded(Component* c);
    static void ActivationChanged(GameObject* g, bool nowActive);
    static void EnableChanged(Component* c);
    static void QueueDestroy(Object* o);
    static void QueueDelayedDestroy(Object* o, float delay);
    static void SetSceneOf(GameObject* g, int scene);

    static void DestroyNow(GameObject* g);
    static void DestroyComponentNow(Component* c);
    static void CallAwakeAndEnable(Component* c);
    static void CallDisable(Component* c);
    static void MarkSubtreePending(GameObject* g);
    static void CompactObjects();
    static void CompactUpdatables();
    static void StartUpdating(Component* c);
    static void StopUpdating(Component* c);

    // The per-frame callbacks; a component's class that leaves one as the base
    // class's empty body is taken out of that loop the first time it is called.
    // Bit k is the callback of the world's list k.
    static constexpr uint8_t kWantsFixedUpdate = 1, kWantsUpdate = 2, kWantsLateUpdate = 4, kWantsAll = 7;
    static constexpr size_t kCallbackCount = 3, kUpdateList = 1;
    static void SetUpdatePaused(Component* c, bool paused);
    static void Skip(Component* c, uint8_t callback);
};
