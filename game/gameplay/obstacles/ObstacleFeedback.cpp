#include "game/gameplay/obstacles/ObstacleFeedback.h"

#include "game/core/LevelRunFeedback.h"

namespace {
LevelSound ToLevelSound(ObstacleSound sound) {
    switch (sound) {
        case ObstacleSound::BallCollected: return LevelSound::BallCollected;
        case ObstacleSound::Bumper: return LevelSound::BumperHitted;
        case ObstacleSound::Teleport: return LevelSound::BallTeleported;
    }
    return LevelSound::BallCollected;
}
}  // namespace

void ObstacleFeedback::Play(ObstacleSound sound) { LevelRunFeedback::Play(ToLevelSound(sound)); }

// Every obstacle sound is one of the sound manager's rate-limited ones, so
// the stream is thinned there, on the one timer all frequent sounds share.
void ObstacleFeedback::PlayFrequent(ObstacleSound sound) { LevelRunFeedback::Play(ToLevelSound(sound)); }

void ObstacleFeedback::Soft() { LevelRunFeedback::Vibrate(LevelHaptic::Soft); }

void ObstacleFeedback::Reset() { LevelRunFeedback::Reset(); }
