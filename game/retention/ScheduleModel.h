// The resolved schedule of the current streak: one day per authored day,
// and per category the number of rewards skipped because they were not
// available (a skin already owned).
#pragma once
#include <map>
#include <vector>

#include "game/retention/ConcreteDayModel.h"

class RewardCategoryModel;

struct ScheduleModel {
    std::vector<ConcreteDayModel> Days;
    std::map<const RewardCategoryModel*, int> UnavailableRewards;
};
