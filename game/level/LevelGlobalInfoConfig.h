// Sizes shared by every level (authored in assets/levels.json).
#pragma once

struct LevelGlobalInfoConfig {
    float m_LargeurBucket = 3.f;  // cup width
    float m_HauteurBucket = 3.f;  // cup height
    float m_RadiusBall = 0.75f;   // spacing of the first balls stacked above cup 0
    int m_NbrFirstBalls = 3;      // balls that fill the first cup
};
