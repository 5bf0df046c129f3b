// A multiplier gate ("X3"): every ball that passes it for the first time
// brings number x its value balls in all. New balls appear around the hit
// ball, inside the gate's width; when the ball pool cannot supply enough
// physical balls the missing ones become ball value (on the new balls and
// on the hit ball), so no counted ball is lost.
//
// Multiball, for a ball of value n and a gate of number k:
//   a = k x n, b = min(free places in the pool, a); if b > 0: each new ball
//   is worth v = a / b and the remainder a mod b goes on the hit ball;
//   c = k copies are requested per unit of the ball's value (c x n requests
//   for b > 0), each refused request ending its round.
// Variants: past EndGameSpeedConfig.ReduceMultipliersTimer seconds of a pour
// gates 3, 4, 5, 6 make 2, 3, 3, 4 copies and the level controller's
// BallsReduced takes the difference (1, 1, 2, 2); cohorts
// "AB_MultiplierFixed" and "AB_BalancingMultValue1" make k - 1 copies.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "game/gameplay/obstacles/Operator.h"

class IPitstopBar;

class Multiplicator : public Operator {
public:
    // Balls appear this far inside the gate's edges, beyond the ball radius.
    static constexpr float kBoundMargin = 0.125f;

    Vector2 m_boundX;  // x range, relative to the gate, where new balls appear
    bool forcedInit = false;
    int forcedMultiplier = 0;
    bool _isPitstopBar = false;
    IPitstopBar* m_PitstopBar = nullptr;
    // Called with every ball this gate makes, once it exists (the pit stop
    // keeps the balls its pipe's gate makes inside the pipe).
    std::function<void(Ball*)> m_OnBallCreated;

    using Obstacle::Init;
    void Init(float _width, float _height, const LevelData* _leveData, bool _isMystery) override;
    void Init(float _width, float _height, const LevelData* _leveData, bool _isMystery, bool _isPitstopBar);
    void Init(float _width, float _height, const LevelData& _leveData, bool _isMystery, bool _isPitstopBar) {
        Init(_width, _height, &_leveData, _isMystery, _isPitstopBar);
    }
    // Fixes the number before Init, which then does nothing (pit stops).
    void ForceInit(int multiplier);

    void ActivateObstacle(Ball* ball) override;
    void Multiball(Ball* ball);

    // Copies per unit of value and the balls counted without existing, for
    // the timer variant (number 3 -> 2 copies and 1 reduced, ...); other
    // numbers are unchanged.
    struct Copies {
        int copies;
        int reduced;
    };
    static Copies ReducedCopies(int number);
};
