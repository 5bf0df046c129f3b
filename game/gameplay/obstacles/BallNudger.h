// Keeps balls from coming to rest against a thin wall or a pin. Balls pour
// through narrow passages (a pin beside a wall, a wall's top beside another
// wall) and a few of them can lean on each other across the passage and
// hold the whole stream behind them. A ball that has stayed in contact with
// this part, nearly still, for kRestTime gets a small kick away from it and
// upward, which breaks such an arch; a ball moving past is left alone.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Ball;
struct Collision2D;

class BallNudger : public Component {
public:
    static constexpr float kRestTime = 0.5f;       // seconds nearly still before a kick
    static constexpr float kRestSqrSpeed = 0.25f;  // below 0.5 units per second
    static constexpr float kKickSide = 2.f;        // units per second, away from the part
    static constexpr float kKickUp = 1.5f;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void FixedUpdate() override;
    void OnDisable() override { m_Touching.clear(); }

    // Balls touching this part now.
    int TouchingCount() const { return static_cast<int>(m_Touching.size()); }

private:
    struct Touch {
        Ref<Ball> ball;
        Vector2 away;      // from the part towards the ball
        float still = 0.f;  // seconds nearly still
    };
    std::vector<Touch> m_Touching;
};
