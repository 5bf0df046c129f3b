// A request for one ball: where to place it and, optionally, what to do with
// it once it has been created (on a later serving tick).
#pragma once
#include <functional>

#include "engine/core/Math.h"

class Ball;

struct BallRequest {
    Vector3 Pos;
    std::function<void(Ball*)> OnBallCreated;
};
