// A multiplier slot at the bottom of the pachinko ending's pin field
// ("X5"): the final bucket counts every ball that falls in Multiplier
// times, and the ball leaves play for good.
#pragma once
#include <vector>

#include "game/gameplay/obstacles/Obstacle.h"

class FinalBallBucket;
class ParticleSystem;
class Text;

class MultiplierBucket : public Obstacle {
public:
    // The burst of the slot's effect at most this often (game seconds).
    static constexpr float kEffectInterval = 0.2f;

    FinalBallBucket* _bucket = nullptr;  // the final bucket (found in the scene when null)
    int Multiplier = 1;
    Text* _multiplierText = nullptr;
    ParticleSystem* m_Effect = nullptr;
    float lastEffectTime = -1000.f;

    // The slots' multipliers across a field of `count` slots, left to right:
    // the edges pay most (a ball needs luck to get there), the middle least.
    static std::vector<int> SlotMultipliers(int count);

    void Start() override;
    void ActivateObstacle(Ball* ball) override;
};
