/*
 * Registers the gameplay templates, the pickup events and a contributor that builds the level
 * run's manager objects.
 */
#include "game/gameplay/GameplaySetup.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/FeverEndingManager.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/PickupEventsHandler.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PoolStateManager.h"
#include "game/run/GameManager.h"

void GameplaySetup::Register() {
    GameplayTemplates::Register();
    // GameManager comes first and the fever manager last: FeverEndingManager::Awake looks up
    // GameManager::Instance() and, finding null, would subscribe to nothing.
    GameScenes::AddGameContributor("level_run", [] {
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject* balls = GameObject::Create("BallManager");
        balls->AddComponent<PoolStateManager>();
        balls->AddComponent<BallManager>();
        GameObject::Create("PlayerController")->AddComponent<PlayerController>();
        FeverEndingManager::Create();
    });
    // The pickup events' collectibles and state routing.
    PickupEventsHandler::Register();
}
