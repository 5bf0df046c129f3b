/*
 * Pays each ball that falls into a slot into the final bucket and removes it from play. Start
 * finds the bucket and writes the label, so Multiplier must be set before it runs; SlotMultipliers
 * supplies the values for a whole row.
 */
#include "game/gameplay/obstacles/MultiplierBucket.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/level/LevelManager.h"

std::vector<int> MultiplierBucket::SlotMultipliers(int count) {
    // From the middle out: X2, X3, X5, X10, X10 ... symmetric about the middle.
    static const int kFromMiddle[] = {2, 3, 5, 10};
    std::vector<int> out;
    if (count <= 0) return out;
    out.resize(static_cast<size_t>(count));
    const float middle = (static_cast<float>(count) - 1.f) * 0.5f;
    for (int i = 0; i < count; ++i) {
        // Five slots have their middle at 2 and rings 2, 1, 0, 1, 2, giving 5, 3, 2, 3, 5. Four
        // have it at 1.5, and rounding down gives 3, 2, 2, 3. Rings beyond the table stay at 10.
        int ring = static_cast<int>(std::floor(std::fabs(static_cast<float>(i) - middle)));
        ring = std::min(ring, static_cast<int>(std::size(kFromMiddle)) - 1);
        out[static_cast<size_t>(i)] = kFromMiddle[ring];
    }
    return out;
}

void MultiplierBucket::Start() {
    if (!_bucket) {
        if (LevelManager* level = LevelManager::Instance()) _bucket = level->FinalBallBucket;
        if (!_bucket) _bucket = FindObjectOfType<FinalBallBucket>();
    }
    if (_multiplierText) _multiplierText->text = "X" + std::to_string(Multiplier);
}

void MultiplierBucket::ActivateObstacle(Ball* ball) {
    // A ball already being destroyed is skipped, so it is not counted twice.
    if (!ball || ball->IsDestroying()) return;
    if (_bucket) _bucket->ForceReceiveBall(ball, Multiplier);
    if (BallManager* balls = BallManager::Instance()) balls->DestroyBall(ball);
    else Object::Destroy(ball->gameObject());
    const float now = Time::time();
    // Only the effect is limited; every accepted ball still counts.
    if (now - lastEffectTime > kEffectInterval) {
        if (m_Effect) m_Effect->Play();
        lastEffectTime = now;
    }
}
