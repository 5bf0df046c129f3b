// The sounds and haptic impacts of the obstacles. The obstacles say what
// happened; whoever plays sounds and vibrations installs the players. The
// ball-collected sound goes to the level run's own player, so one sound
// manager serves both. With no player installed the obstacles are silent.
//
// Frequent sounds (a subtractor eating balls, a teleporter busy with a
// stream) go through PlayFrequent, which lets at most one through every
// kFrequentInterval seconds of real time.
#pragma once
#include <functional>

enum class ObstacleSound {
    BallCollected,  // a multiplier made a ball, a subtractor ate one
    Bumper,         // a bumper threw a ball
    Teleport,       // a teleporter moved a ball
};

class ObstacleFeedback {
public:
    static constexpr double kFrequentInterval = 0.05;

    static inline std::function<void(ObstacleSound)> SoundPlayer;
    // A soft impact, the only one the obstacles use.
    static inline std::function<void()> SoftHaptic;

    static void Play(ObstacleSound sound);
    static void PlayFrequent(ObstacleSound sound);
    static void Soft();
    static void Reset();

private:
    static inline double s_LastFrequent = -1.0;
};
