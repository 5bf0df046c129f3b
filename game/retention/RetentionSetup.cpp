#include "game/retention/RetentionSetup.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/retention/ChooseRewardScreen.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/retention/CurrencyBonusLevelNotificationView.h"
#include "game/retention/DailyRewardsController.h"
#include "game/retention/DailyRewardsHandler.h"
#include "game/retention/DailyRewardsOverviewScreen.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/RewardHandler.h"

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
    });
    DailyRewardsController::RegisterDebugOptions();
}
