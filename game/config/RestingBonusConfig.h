// The resting bonus for players who come back after a break.
#pragma once

struct RestingBonusConfig {
    bool IsEnabled = false;  // flag RestingBonus
    int MinHours = 6;
    int MaxHours = 24;
    int MinBalls = 3;
    int MaxBalls = 12;
};
