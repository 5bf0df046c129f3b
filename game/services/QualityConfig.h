// One gameplay quality tier: how many balls may exist, how fast they are
// made, how big they are, and a few ending and haptic options. The tiers
// are authored in assets/quality.json; the values below are only those a
// record has before the file fills it.
#pragma once
#include <string>

class QualityConfig {
public:
    std::string name;  // the tier's asset name, shown by the debug display

    int NbBallPerCron = 10;            // requests the ball pool serves per tick
    float CronFrequency = 0.1f;        // seconds between two serving ticks
    int NbBallMax = 0;                 // pool size and most balls in use at once
    float BallRadius = 0.9f;           // ball scale
    bool IsBallShrinkerActive = false;  // ball-shrinking zones work
    int NbBallBucketThreshold = 0;     // balls kept visible in the final bucket
    bool ReduceBallCollisionWhenBucketBreaks = false;
    bool HasHorizontalFinalBallBucket = false;  // flat final-bucket floor
    bool AllowMultiplierInBall = false;
    float HapticMaxFrequency = 0.01f;  // least seconds between two vibrations
    int IsHapticActiveByDefault = 1;   // first value of the vibration switch
};

// The three tiers of one platform.
struct OsQualityConfig {
    const QualityConfig* m_Quality_Low = nullptr;
    const QualityConfig* m_Quality_Mid = nullptr;
    const QualityConfig* m_Quality_High = nullptr;
};
