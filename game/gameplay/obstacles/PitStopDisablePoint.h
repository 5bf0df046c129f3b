// Just under the pit stop's mouth: the first ball that falls past a closed
// pit stop (no advert under way) marks it ignored, which hides its signs,
// and the point switches itself off.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "game/gameplay/obstacles/Obstacle.h"

class PitStopDisablePoint : public Obstacle {
public:
    Event<Ball*> _onInteracted;
    // Whether a ball here means the pit stop was passed by (set by the controller).
    std::function<bool()> m_CountsAsIgnored;

    void ActivateObstacle(Ball* ball) override;
};
