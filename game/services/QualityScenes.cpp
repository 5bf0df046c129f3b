/*
 * Registers one builder callback for the launcher scene and one for the game scene; the callbacks,
 * not Register itself, create the objects and attach their components.
 */
#include "game/services/QualityScenes.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/services/FpsController.h"
#include "game/services/QualityController.h"

void QualityScenes::Register() {
    GameScenes::AddLauncherContributor("FpsController", [] {
        auto* fps = GameObject::Create("FpsController")->AddComponent<FpsController>();
        fps->startQualityLevel = 3;
    });
    GameScenes::AddGameContributor("QualityController",
                                   [] { GameObject::Create("QualityController")->AddComponent<QualityController>(); });
}
