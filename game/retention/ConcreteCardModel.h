// A card resolved for the current streak: which reward it holds, from
// which category (after following useWhenFinished), and whether it was
// claimed. The card screens show it; the reward handler grants it.
#pragma once
#include <string>

#include "game/retention/CardTypes.h"
#include "game/retention/RewardModel.h"

class RewardCategoryModel;

struct ConcreteCardModel {
    CardTypes cardType = CardTypes::Blue;
    std::string id = "";  // "<streakCount>_<day>_<card>"; free-standing cards (a gift) may leave it empty
    const RewardCategoryModel* rewardCategoryModel = nullptr;
    RewardModel rewardModel;
    bool isClaimed = false;
};
