// A star pick-up in the pit stop's pipe: the first ball through it banks
// its stars (into the star store and the level's extra stars) and it goes.
#pragma once
#include "game/gameplay/obstacles/Obstacle.h"

class Text;

class PitStopStarCollectible : public Obstacle {
public:
    int StarAmount = 2;
    Text* _starAmount = nullptr;

    void SetStarAmount(int x);
    void ActivateObstacle(Ball* ball) override;
    bool Collected() const { return m_Collected; }

private:
    bool m_Collected = false;
};
