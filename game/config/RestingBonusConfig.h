// The resting bonus for players who come back after a break.
#pragma once
#include <string>

#include "game/config/FieldCheck.h"

struct RestingBonusConfig {
    bool IsEnabled = false;  // flag RestingBonus
    int MinHours = 6;
    int MaxHours = 24;
    int MinBalls = 3;
    int MaxBalls = 12;
    // The fields taken together: "" when they agree, else what is wrong.
    std::string CheckFields() const {
        // The bonus grows from MinBalls to MaxBalls between the two hour marks.
        return FieldCheck::First({FieldCheck::NotNegative("MinHours", MinHours),
                                  FieldCheck::Below("MinHours", MinHours, "MaxHours", MaxHours),
                                  FieldCheck::NotNegative("MinBalls", MinBalls),
                                  FieldCheck::NotAbove("MinBalls", MinBalls, "MaxBalls", MaxBalls)});
    }
};
