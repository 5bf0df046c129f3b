// The game's feature flags, each reading one configuration field when asked.
// With the default records every flag is off: the core game runs alone.
#pragma once
#include "game/config/Feature.h"

class FeatureConfiguration {
public:
    FeatureConfiguration();

    Feature Shop;
    Feature HandSkins;
    Feature Currency;
    Feature NewShopItems;
    Feature DailyRewards;
    Feature PickupEvents;
    Feature LoadingScreen;
    Feature CurrencyBonusLevel;
    Feature LocalNotifications;
    Feature SkinUnlockedPrompt;
    Feature FreeGift;
    Feature CrossPromo;
    Feature CurrencyBonusLevelV2;
    Feature BubbleReward;
    Feature RestingBonus;
    Feature PitstopBar;
};
