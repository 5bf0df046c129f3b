// General tunables and the switches of the retention features.
#pragma once
#include <string>

#include "game/config/FieldCheck.h"
#include <vector>

struct GeneralConfig {
    bool TimedFS = false;                  // the in-game interstitial wait is timed
    float FSDuration = 5.f;                // seconds of that wait
    bool UseLevelAsSeed = false;
    std::vector<int> levelsToSkip;
    int SkipAmount = 100;
    int FirstStarScore = 100;
    int SecondStarStore = 200;
    int ThirdStarScore = 300;
    bool IsDailyRewardsEnabled = false;
    bool IsPickupEventsEnabled = false;
    bool IsLoadingScreenEnabled = false;
    bool IsCurrencyBonusLevelEnabled = false;
    bool IsCurrencyBonusLevelV2Enabled = false;
    bool IsLocalNotificationsEnabled = false;
    bool IsSkinUnlockedPromptEnabled = false;
    bool IsFreeGiftEnabled = false;
    bool IsCrossPromoEnabled = false;
    int PickupEventsSpawnRate = 2;         // collectibles on levels that are multiples of it
    // The fields taken together: "" when they agree, else what is wrong.
    std::string CheckFields() const {
        // The three star goals climb.
        return FieldCheck::First({FieldCheck::NotAbove("FirstStarScore", FirstStarScore, "SecondStarStore", SecondStarStore),
                                  FieldCheck::NotAbove("SecondStarStore", SecondStarStore, "ThirdStarScore", ThirdStarScore)});
    }
};
