// What turns a reward into something the player owns. The retention
// features (daily rewards, pickup events, the free gift, the unlocked-skin
// prompt) grant through one of these, never by writing skins or coins
// themselves.
#pragma once
#include "engine/core/Component.h"

struct RewardModel;
class RewardCategoryModel;

class AbstractRewardHandler : public Component {
public:
    virtual bool IsRewardAvailable(const RewardModel& reward) = 0;
    virtual void UnlockReward(const RewardCategoryModel& category, const RewardModel& reward) = 0;
};
