/*
 * Finds the scene's manager and decides when registered controllers are combined. Register either
 * executes a controller on the spot or queues it, and ExecuteAllPending merges the queued lists
 * into one run under the shared root. Instance, Awake and OnDestroy keep s_Instance pointing at
 * the manager in charge, while m_Surviving, set in Start, tells a manager carried over from an
 * earlier scene from a newly placed one.
 */
#include "game/services/RuntimeStaticBatchingManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/services/RuntimeStaticBatchingController.h"

RuntimeStaticBatchingManager* RuntimeStaticBatchingManager::Instance() {
    if (RuntimeStaticBatchingManager* live = s_Instance.get(); live && !live->IsDestroying()) return live;
    s_Accessed = true;
    RuntimeStaticBatchingManager* found = nullptr;
    if (GameObject* go = GameObject::FindWithTag(Tag)) found = go->GetComponent<RuntimeStaticBatchingManager>();
    // The tag is set only in Awake, so a manager that has not been through it yet may have to be
    // found by type.
    if (!found)
        for (auto* m : World::FindObjectsOfType<RuntimeStaticBatchingManager>(true))
            if (!m->IsDestroying()) {
                found = m;
                break;
            }
    // Only a manager found is kept: an empty answer is asked again next time.
    s_Instance.Reset(found);
    return found;
}

void RuntimeStaticBatchingManager::Awake() {
    // The search can return this very object, or another manager that has not started. Neither
    // stops this one from taking over; only one whose Start has run does.
    RuntimeStaticBatchingManager* first = Instance();
    if (first && first != this && first->m_Surviving) {
        // The scene placed a manager again while one survives from before.
        Object::Destroy(gameObject());
        return;
    }
    gameObject()->SetTag(Tag);
    s_Instance.Reset(this);
    SceneManager::sceneLoaded().Add(this, [this](const std::string&) { RefreshRoot(); });
}

void RuntimeStaticBatchingManager::Start() {
    // A duplicate that gave way in Awake must not mark itself as surviving.
    if (IsDestroying()) return;
    m_Surviving = true;
    DontDestroyOnLoad(gameObject());
}

void RuntimeStaticBatchingManager::OnDestroy() {
    SceneManager::sceneLoaded().RemoveAll(this);
    // A duplicate going away must leave the surviving manager in place.
    if (s_Instance.get() == this) s_Instance.Reset();
}

void RuntimeStaticBatchingManager::Register(RuntimeStaticBatchingController* controller) {
    if (!controller) {
        Debug::LogWarning("RuntimeStaticBatchingManager: cannot register a missing controller");
        return;
    }
    // Combines what the controller's list holds at this moment; it is not queued for a later run.
    if (executeOnStart) {
        controller->Execute();
        return;
    }
    for (const auto& c : pendingControllers)
        if (c.get() == controller) return;
    pendingControllers.push_back(controller);
}

void RuntimeStaticBatchingManager::ExecuteAllPending() {
    Debug::Log(Format("Executing {0} pending RuntimeStaticBatchingControllers in batch", pendingControllers.size()));
    std::vector<Ref<GameObject>> objects;
    std::vector<MeshPtr> meshes;
    for (const auto& ref : pendingControllers) {
        RuntimeStaticBatchingController* c = ref.get();
        // The controller was destroyed while it waited.
        if (!c) continue;
        // The entries are copied, so what Execute strips from the merged list stays in the
        // controllers' own lists.
        objects.insert(objects.end(), c->staticObjects.begin(), c->staticObjects.end());
        for (const MeshPtr& m : c->meshes)
            if (std::find(meshes.begin(), meshes.end(), m) == meshes.end()) meshes.push_back(m);
    }
    pendingControllers.clear();
    if (!root) RefreshRoot();
    RuntimeStaticBatchingController::Execute(objects, meshes, root.get());
}

void RuntimeStaticBatchingManager::RefreshRoot() {
    if (GameObject* old = root.get()) Object::Destroy(old);
    root = GameObject::Create("Combined mesh root", transform());
}
