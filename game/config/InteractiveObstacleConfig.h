// Movable and deletable obstacles.
#pragma once
#include <string>

#include "game/config/FieldCheck.h"

struct InteractiveObstacleConfig {
    bool IsEnabled = false;
    bool UseFS = false;
    float MovableRatio = 0.f;  // probability 0..1
    int MaxNumberDeletable = 0;
    bool UseAdForMovable = true;
    bool UseAdForDeletable = true;
    bool OneAdToUnlockAll = true;
    // The fields taken together: "" when they agree, else what is wrong.
    std::string CheckFields() const {
        return FieldCheck::First({FieldCheck::InRange("MovableRatio", MovableRatio, 0, 1),
                                  FieldCheck::NotNegative("MaxNumberDeletable", MaxNumberDeletable)});
    }

    // On, and from the fifth game on (stored "nbrPartie" above 4): new
    // players first learn the plain game.
    bool IsEnabledAndGameCountIsEnough() const;
};
