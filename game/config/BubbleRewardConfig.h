// The floating reward bubble.
#pragma once

struct BubbleRewardConfig {
    bool IsEnabled = false;  // flag BubbleReward
    int FirstTimeAppearLevel = 9;
    int AppearLevelInterval = 11;
};
