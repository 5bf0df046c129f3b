#include "game/retention/RetentionSetup.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/retention/CurrencyBonusLevelNotificationView.h"
#include "game/retention/PickupEventsController.h"
#include "game/retention/RandomRewardBubbleController.h"
#include "game/retention/RestingBonusController.h"
#include "game/retention/TimeController.h"

void RetentionSetup::Register() {
    GameScenes::AddGameContributor("retention", [] {
        CurrencyBonusLevelNotificationView::Create();
        GameObject::Create("CurrencyBonusLevelManager")->AddComponent<CurrencyBonusLevelManager>();
        // The resting bonus: its panel opens over the menu when a bonus is due.
        RestingBonusController::Create();
        // The reward bubble: made with the first game scene, kept for the run.
        RandomRewardBubbleController::Create();
        // The pickup events: the level run's handler switches them on.
        PickupEventsController::Create();
    });
    // The retention clock survives every scene load.
    GameScenes::AddLauncherContributor("retention", [] {
        GameObject::Create("TimeController")->AddComponent<TimeController>();
    });
}
