// One day of the resolved schedule: its concrete cards in order.
#pragma once
#include <vector>

#include "game/retention/ConcreteCardModel.h"

struct ConcreteDayModel {
    std::vector<ConcreteCardModel> cards;
};
