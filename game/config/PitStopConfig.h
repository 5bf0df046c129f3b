// The pit-stop step.
#pragma once

struct PitStopConfig {
    bool Enabled = false;
    bool ShowOnFirst = true;
    bool ShowOnSecond = false;
    bool UseFS = true;
    bool UseRV = false;
    int MultiplierValue = 10;  // multiplier of the pit-stop gate
    int StarAmount = 2;        // stars of each pit-stop collectible
    bool Free = false;
};
