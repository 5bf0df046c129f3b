// A subtractor gate ("-5"): it eats balls. A ball of value n meeting the gate
// of number k: n = k, the ball is gone and so is the gate; n < k, the ball is
// gone and the gate shows k - n; n > k, the ball goes on worth n - k and the
// gate is gone. Every hit counts against the step at the level controller
// (too many and the level is lost), and a gate that leaves no ball in play
// loses the level.
#pragma once
#include "game/gameplay/obstacles/Operator.h"

class Substractor : public Operator {
public:
    using Obstacle::Init;
    void Init(float _width, float _height, const LevelData* _levelData, bool _isMystery) override;
    // Fits a slot narrower than 0.66 x the level width.
    bool EnoughtSpace(float _slotWidth, float _widthLevel) const override;
    void ActivateObstacle(Ball* ball) override;
};
