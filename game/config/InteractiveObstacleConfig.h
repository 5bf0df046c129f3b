// Movable and deletable obstacles.
#pragma once

struct InteractiveObstacleConfig {
    bool IsEnabled = false;
    bool UseFS = false;
    float MovableRatio = 0.f;  // probability 0..1
    int MaxNumberDeletable = 0;
    bool UseAdForMovable = true;
    bool UseAdForDeletable = true;
    bool OneAdToUnlockAll = true;

    // On, and from the fifth game on (stored "nbrPartie" above 4): new
    // players first learn the plain game.
    bool IsEnabledAndGameCountIsEnough() const;
};
