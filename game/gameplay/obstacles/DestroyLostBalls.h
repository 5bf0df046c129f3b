// The lost-ball catcher under a cup: every ball that falls past the cup
// (bounced off its rim, missed it) is taken out of play for good. It never
// returns to the pool; its pool slot is freed for a fresh ball.
#pragma once
#include "engine/core/Component.h"

class Collider2D;

class DestroyLostBalls : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};
