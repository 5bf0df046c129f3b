// An authored card: its look and the category its reward comes from.
#pragma once
#include "game/retention/CardTypes.h"

class RewardCategoryModel;

struct CardModel {
    CardTypes cardType = CardTypes::Blue;
    const RewardCategoryModel* rewardCategoryType = nullptr;
};
