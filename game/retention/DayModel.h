// An authored day of the daily-reward schedule: its cards in order.
#pragma once
#include <vector>

#include "game/retention/CardModel.h"

struct DayModel {
    std::vector<CardModel> cards;
};
