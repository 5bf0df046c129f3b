/*
 * Turns a running reward index into a reward and its id by walking the chain of categories, each
 * one using up its own count of the index.
 */
#include "game/retention/RewardCategoryModel.h"

#include <algorithm>

bool RewardCategoryModel::IsFinishedForIndex(int index) const { return index >= static_cast<int>(rewards.size()); }

const RewardModel& RewardCategoryModel::Get(int index, std::string& rewardId,
                                            const RewardCategoryModel*& actualCategoryModel) const {
    // Static, so the returned reference outlives the call.
    static const RewardModel kNone;
    const RewardCategoryModel* category = this;
    // Each step lowers the index by a whole category, so even a chain that
    // comes back on itself ends.
    while (category->useWhenFinished && !category->rewards.empty() &&
           index >= static_cast<int>(category->rewards.size())) {
        index -= static_cast<int>(category->rewards.size());
        category = category->useWhenFinished;
    }
    actualCategoryModel = category;
    const int count = static_cast<int>(category->rewards.size());
    if (count == 0) {
        rewardId = category->name + "_0";
        return kNone;
    }
    const int cycled = ((index % count) + count) % count;
    rewardId = category->name + "_" + std::to_string(cycled);
    // With three rewards and index 4 at the chain's end, the id ends in _1 (4 mod 3) while the
    // clamp returns the last reward, element 2.
    return category->rewards[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}
