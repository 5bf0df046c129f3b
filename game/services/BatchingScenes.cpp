/*
 * Sets both batching switches and registers a contributor that builds the two batching objects for
 * the game scene.
 */
#include "game/services/BatchingScenes.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/services/RuntimeDynamicBatchingController.h"
#include "game/services/RuntimeStaticBatchingManager.h"

void BatchingScenes::Register(bool enabled) {
    RuntimeStaticBatchingManager::Enabled = enabled;
    RuntimeDynamicBatchingController::Enabled = enabled;
    // The lambda does not capture `enabled`, so both objects are created even when batching is
    // switched off.
    GameScenes::AddGameContributor("MeshBatching", [] {
        auto* statics = GameObject::Create(RuntimeStaticBatchingManager::Tag)->AddComponent<RuntimeStaticBatchingManager>();
        statics->executeOnStart = false;
        GameObject::Create("RuntimeDynamicBatchingController")->AddComponent<RuntimeDynamicBatchingController>();
    });
}
