// The pit-stop bar.
#pragma once

struct PitstopBarConfig {
    bool IsEnabled = false;  // flag PitstopBar
    bool IsStar = true;
    int FirstLevel = 6;
    int LevelInterval = 6;
    int BallMultiplier = 10;  // multiplier of the bar's gate when it gives no stars
};
