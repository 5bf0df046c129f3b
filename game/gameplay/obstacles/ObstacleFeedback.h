// The sounds and haptic impacts of the obstacles, passed on to the level
// run's players (LevelRunFeedback), so one sound manager and one haptic
// manager serve the whole run. The sound manager decides which sounds are
// rate-limited and keeps the one timer for them; the obstacles only say
// which of their sounds come in streams (PlayFrequent), as a note to the
// reader. With no player installed the obstacles are silent.
#pragma once

enum class ObstacleSound {
    BallCollected,  // a multiplier made a ball, a subtractor ate one
    Bumper,         // a bumper threw a ball
    Teleport,       // a teleporter moved a ball
};

class ObstacleFeedback {
public:
    static void Play(ObstacleSound sound);
    static void PlayFrequent(ObstacleSound sound);
    // A soft impact, the only one the obstacles use.
    static void Soft();
    static void Reset();
};
