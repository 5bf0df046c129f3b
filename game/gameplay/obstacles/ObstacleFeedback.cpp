#include "game/gameplay/obstacles/ObstacleFeedback.h"

#include "engine/core/Time.h"
#include "game/core/LevelRunFeedback.h"

void ObstacleFeedback::Play(ObstacleSound sound) {
    // One sound manager plays the level run's sounds and these: the
    // ball-collected sound is the level run's own.
    if (sound == ObstacleSound::BallCollected && !SoundPlayer) {
        LevelRunFeedback::Play(LevelSound::BallCollected);
        return;
    }
    if (SoundPlayer) SoundPlayer(sound);
}

void ObstacleFeedback::PlayFrequent(ObstacleSound sound) {
    double now = Time::realtimeSinceStartup();
    if (s_LastFrequent >= 0.0 && now - s_LastFrequent < kFrequentInterval && now >= s_LastFrequent) return;
    s_LastFrequent = now;
    Play(sound);
}

void ObstacleFeedback::Soft() {
    if (SoftHaptic) SoftHaptic();
}

void ObstacleFeedback::Reset() {
    SoundPlayer = nullptr;
    SoftHaptic = nullptr;
    s_LastFrequent = -1.0;
}
