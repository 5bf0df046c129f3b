// The sounds and haptic impacts of the level run. The level controller, the
// cups, the final bucket and the obstacles say what happened; whoever plays
// sounds and vibrations (the sound and haptic managers) installs the
// players, and decides which sounds are rate-limited. With no player
// installed the game is silent and still.
#pragma once
#include <functional>

enum class LevelSound {
    BallCollected,   // a ball landed in a cup or the final bucket, a multiplier made one, a subtractor ate one
    StepPassed,      // a step after the first began
    LevelPassed,     // the level was won
    LevelLost,       // the level was lost
    BumperHitted,    // a bumper threw a ball
    BallTeleported,  // a teleporter moved a ball
    BucketBurst,     // the final bucket burst at its third star
    FeverOn,         // the fever ending began
};

enum class LevelHaptic {
    Medium,  // a ball landed
    Soft,    // a gate made a ball, a bumper threw one, a teleporter moved one
    Heavy,   // the final bucket burst
};

class LevelRunFeedback {
public:
    static inline std::function<void(LevelSound)> SoundPlayer;
    static inline std::function<void(LevelHaptic)> HapticPlayer;

    static void Play(LevelSound sound) {
        if (SoundPlayer) SoundPlayer(sound);
    }
    static void Vibrate(LevelHaptic impact) {
        if (HapticPlayer) HapticPlayer(impact);
    }
    static void Reset() {
        SoundPlayer = nullptr;
        HapticPlayer = nullptr;
    }
};
