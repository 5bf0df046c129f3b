// The daily rewards' stored state: "Ostrel_DailyRewards_" + key.
//   streakCount, streakStart (Unix seconds, decimal text), streakLength,
//   claimLength, uninterruptedStreakLength, "card_" + card id (1 = claimed),
//   category name + "_startOffset", reward id + "_available" (1 or 0).
#pragma once
#include "game/retention/AbstractPersistenceController.h"

class DailyRewardsPersistenceController : public AbstractPersistenceController {
public:
    std::string KeyPrefix() const override { return "DailyRewards"; }
};
