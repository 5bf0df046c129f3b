// The end of the pit stop's pipe: every ball that reaches it is passed on,
// to come back over the receiving cup.
#pragma once
#include "engine/core/Event.h"
#include "game/gameplay/obstacles/Obstacle.h"

class PitStopEndPoint : public Obstacle {
public:
    Event<Ball*> _onInteracted;
    void ActivateObstacle(Ball* ball) override { if (ball) _onInteracted.Invoke(ball); }
};
