#include "game/retention/RetentionSetup.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/retention/ChooseRewardScreen.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/retention/CurrencyBonusLevelNotificationView.h"
#include "game/retention/DailyRewardsController.h"
#include "game/retention/DailyRewardsHandler.h"
#include "game/retention/DailyRewardsMainMenuScreen.h"
#include "game/retention/DailyRewardsOverviewScreen.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/FreeGiftManager.h"
#include "game/retention/PickupEventsController.h"
#include "game/retention/RandomRewardBubbleController.h"
#include "game/retention/RestingBonusController.h"
#include "game/retention/RewardHandler.h"
#include "game/retention/TimeController.h"

void RetentionSetup::Register() {
    GameScenes::AddGameContributor("retention", [] {
        CurrencyBonusLevelNotificationView::Create();
        GameObject::Create("CurrencyBonusLevelManager")->AddComponent<CurrencyBonusLevelManager>();
        // The one reward handler every retention feature grants through.
        GameObject::Create("RewardHandler")->AddComponent<RewardHandler>();
        // Daily rewards: the controller, its handler and its two screens (the
        // main menu's button is added by the menu, in its feature row).
        auto settings = DailyRewardsSettingsModel::Current();
        DailyRewardsOverviewScreen::Create(settings.get());
        ChooseRewardScreen::Create();
        GameObject* daily = GameObject::Create("DailyRewards");
        daily->AddComponent<DailyRewardsController>()->settings = settings;
        daily->AddComponent<DailyRewardsHandler>();
        // The free gift the win screen offers after some levels.
        FreeGiftManager::Create();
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
    DailyRewardsController::RegisterDebugOptions();
    PickupEventsController::RegisterDebugOption();
    DailyRewardsMainMenuScreen::RegisterGallery();
    DailyRewardsOverviewScreen::RegisterGallery();
    ChooseRewardScreen::RegisterGallery();
    FreeGiftManager::RegisterGallery();
}
