/*
 * Ties the pickup events to the scene's life. The registered contributor builds one object
 * carrying the collectible handler and this component. Start then hands the former to the
 * registry, sets the controller's enabled state from the feature flag and, when it is on, starts
 * the placing coroutine and subscribes to state changes. The coroutine ends by reporting the level
 * to the registry, while later state changes go to the controller and, on a win, to the registry
 * as well.
 */
#include "game/gameplay/PickupEventsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/gameplay/CollectibleHandler.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelStep.h"
#include "game/retention/CollectibleController.h"
#include "game/retention/CollectibleView.h"
#include "game/retention/PickupEventsController.h"
#include "game/run/GameManager.h"

// The remainder ignores the sign of the rate: with 5, level 15 places and level 12 (remainder 2)
// does not, and -1 leaves 0 for every level. Level 0 places with any non-zero rate.
bool PickupEventsHandler::IsPlacingLevel(int level, int rate) {
    // A rate of 0 places nothing (and divides by nothing).
    return rate != 0 && level % rate == 0;
}

void PickupEventsHandler::Register() {
    GameScenes::AddGameContributor("pickup_events", [] {
        GameObject* g = GameObject::Create("PickupEventsHandler");
        g->AddComponent<CollectibleHandler>();
        g->AddComponent<PickupEventsHandler>()->_collectibleView = CollectibleView::Template();
    });
}

void PickupEventsHandler::Start() {
    PickupEventsController* controller = PickupEventsController::Instance();
    // Done before the flag is checked, so the registry gets its handler even when the feature is
    // off.
    if (CollectibleController* registry = CollectibleController::Instance())
        registry->collectibleHandler = GetComponent<CollectibleHandler>();
    if (!controller) return;
    if (!FeatureManager::IsOn(&FeatureConfiguration::PickupEvents)) {
        controller->SetIsEnabled(false);
        return;
    }
    controller->SetIsEnabled(true);
    // Called by hand because the subscription below only hears later changes.
    controller->OnEnterMainMenu();
    StartCoroutine(PlaceCollectibles());
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->StateChanged.Add(this, [this](GameState s) { OnStateChanged(s); });
        m_Listening = true;
    }
}

void PickupEventsHandler::OnDestroy() {
    // Stays false when Start returned early, so there is nothing to remove.
    if (m_Listening)
        if (GeneralManager* general = GeneralManager::Instance()) general->StateChanged.RemoveAll(this);
}

void PickupEventsHandler::OnStateChanged(GameState state) {
    PickupEventsController* controller = PickupEventsController::Instance();
    if (!controller) return;
    if (state == GameState::Menu) {
        controller->OnEnterMainMenu();
        return;
    }
    // Win passes here too, so the controller leaves the menu before the registry clears the level.
    controller->OnExitMainMenu();
    if (state == GameState::Win)
        if (CollectibleController* registry = CollectibleController::Instance()) registry->OnLevelCleared();
}

Routine PickupEventsHandler::PlaceCollectibles() {
    const int rate = RemoteConfigLoader::GeneralConfig.PickupEventsSpawnRate;
    // Read once before the waits, so the level reported at the end is the one the placing was
    // decided on.
    const int level = Progression::Level();
    if (IsPlacingLevel(level, rate)) {
        co_await NextFrame();
        // The level is built on the menu's first frames.
        int waited = 0;
        while (waited++ < 120 && (!GameManager::Instance() || GameManager::Instance()->m_LevelStepList.empty())) co_await NextFrame();
        // The wait may also end by running out of its 120 frames, so both managers are checked
        // again; with no steps the loop places nothing.
        GameManager* game = GameManager::Instance();
        LevelManager* lm = LevelManager::Instance();
        if (game && lm && _collectibleView) {
            for (LevelStep* step : game->m_LevelStepList) {
                Vector3 position;
                // A flat picture stays facing the camera (turned a quarter
                // about the vertical axis it would be seen edge on).
                if (lm->TryFindEmptyPosition(step, position)) Instantiate(_collectibleView, position, Quaternion::identity(), transform());
            }
        }
        co_await NextFrame();
    }
    // Reached on levels without placing too, and then without waiting a frame.
    if (CollectibleController* registry = CollectibleController::Instance()) registry->OnLevelLoaded(level);
}
