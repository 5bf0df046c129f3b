// One of two linked teleporters in empty slots of a step: a ball that
// enters it leaves from the other at the same relative position across its
// width. Each teleporter moves at most m_maxAmountBall balls; a ball is
// teleported once per release (entering the other one does not send it
// back), though it still uses up one of the count.
#pragma once
#include "engine/core/Math.h"
#include "game/gameplay/obstacles/Obstacle.h"

class Teleporter : public Obstacle {
public:
    Teleporter* m_TeleporterLinked = nullptr;
    int m_maxAmountBall = 100;
    GameObject* m_N1 = nullptr;  // the sized part; the ball reads the destination's size from it

    void Init(Vector2 Size, Teleporter* OtherTeleporter);
    void ActivateObstacle(Ball* ball) override;
};
