// Hands static objects to the engine's static batching. Each
// RuntimeStaticBatchingController registers with the scene's manager: with
// executeOnStart its objects are combined at once, under the controller;
// otherwise it waits until ExecuteAllPending combines every waiting
// controller's objects together, under the manager's root.
//
// The manager survives scene loads from its first frame. At each load it
// refreshes its root, so a level's batches go with that level; a manager
// the next load of the scene places again gives way to the surviving one.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class RuntimeStaticBatchingController;

class RuntimeStaticBatchingManager : public Component {
public:
    static constexpr const char* Tag = "RuntimeStaticBatchingManager";
    // Off (`--batching off`): nothing is combined and every object draws itself.
    static inline bool Enabled = true;

    // Scene data.
    bool executeOnStart = true;
    Ref<GameObject> root;
    std::vector<Ref<RuntimeStaticBatchingController>> pendingControllers;

    // The scene's manager, or null. A manager found is kept while it lives;
    // an empty search is not kept, so a manager that appears later is found.
    static RuntimeStaticBatchingManager* Instance();
    static bool accessed() { return s_Accessed; }

    void Register(RuntimeStaticBatchingController* controller);
    void ExecuteAllPending();
    // Destroys the old root (and the batches under it) and makes a new empty "Combined mesh root".
    void RefreshRoot();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<RuntimeStaticBatchingManager> s_Instance;
    static inline bool s_Accessed = false;
    bool m_Surviving = false;
};
