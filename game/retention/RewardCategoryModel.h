// An authored list of rewards of one kind ("Balls", "Cups", "Hands",
// "Coins"), handed out in order; `useWhenFinished` names the category that
// continues the sequence once this one is used up. The last category of a
// chain repeats its last reward while the reward id keeps cycling.
#pragma once
#include <string>
#include <vector>

#include "game/retention/RewardModel.h"

class RewardCategoryModel {
public:
    std::string name;        // the asset's name: first part of reward ids and of the "_startOffset" key
    std::string rewardType;  // "Balls", "Cups", "Hands" or "Coins"
    std::vector<RewardModel> rewards;
    const RewardCategoryModel* useWhenFinished = nullptr;

    const std::string& RewardType() const { return rewardType; }
    const RewardCategoryModel* UseWhenFinished() const { return useWhenFinished; }
    // This category alone has no reward left at `index`.
    bool IsFinishedForIndex(int index) const;
    // The reward at `index`, following useWhenFinished while the index runs
    // past a category's rewards: `rewardId` is "<name>_<index mod count>" of
    // the category reached, `actualCategoryModel` that category, and the
    // reward its element at `index` clamped into the list. A category
    // without rewards (refused at load) gives an empty reward.
    const RewardModel& Get(int index, std::string& rewardId, const RewardCategoryModel*& actualCategoryModel) const;
};
