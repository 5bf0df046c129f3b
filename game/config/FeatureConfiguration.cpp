/*
 * Ties every feature flag to one boolean of the RemoteConfigLoader records. The lambdas capture
 * nothing and read the field when asked, so a record changed after construction shows at the next
 * IsEnabled() call.
 */
#include "game/config/FeatureConfiguration.h"

#include "game/config/RemoteConfigLoader.h"

using R = RemoteConfigLoader;

// Each Feature gets a predicate, so its stored bool is not consulted here. A flag declared in the
// class but left out of this list would be built with an empty function and answer false.
FeatureConfiguration::FeatureConfiguration()
    : Shop([] { return R::DrawerShopConfig.Enabled; }),
      HandSkins([] { return R::DrawerShopConfig.HandSkinsEnabled; }),
      Currency([] { return R::CurrencyConfig.IsEnabled; }),
      NewShopItems([] { return R::DrawerShopConfig.NewItemsEnabled; }),
      DailyRewards([] { return R::GeneralConfig.IsDailyRewardsEnabled; }),
      PickupEvents([] { return R::GeneralConfig.IsPickupEventsEnabled; }),
      LoadingScreen([] { return R::GeneralConfig.IsLoadingScreenEnabled; }),
      CurrencyBonusLevel([] { return R::GeneralConfig.IsCurrencyBonusLevelEnabled; }),
      LocalNotifications([] { return R::GeneralConfig.IsLocalNotificationsEnabled; }),
      SkinUnlockedPrompt([] { return R::GeneralConfig.IsSkinUnlockedPromptEnabled; }),
      FreeGift([] { return R::GeneralConfig.IsFreeGiftEnabled; }),
      CrossPromo([] { return R::GeneralConfig.IsCrossPromoEnabled; }),
      CurrencyBonusLevelV2([] { return R::GeneralConfig.IsCurrencyBonusLevelV2Enabled; }),
      BubbleReward([] { return R::BubbleRewardConfig.IsEnabled; }),
      RestingBonus([] { return R::RestingBonusConfig.IsEnabled; }),
      PitstopBar([] { return R::PitstopBarConfig.IsEnabled; }) {}
