// Speed-ups of the final pour. Every reader treats 0 or less as "off".
#pragma once

struct EndGameSpeedConfig {
    float CutOffTime = -1.f;              // seconds
    float SpeedUp = -1.f;                 // factor
    float MaxSpeed = -1.f;
    float SkipStepRate = -1.f;            // seconds
    float ReduceMultipliersTimer = -1.f;  // seconds
    bool UseSlopedEnding = false;
};
