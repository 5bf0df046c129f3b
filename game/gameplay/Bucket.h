// Base of everything that catches balls (the cups of the chain and the final
// bucket). A ball that enters the trigger is received once per bucket: the
// ball remembers the buckets it has entered.
#pragma once
#include "engine/core/Component.h"

class Ball;

class Bucket : public Component {
public:
    int NbBallInsideBuffer = 0;  // sum of the values of the balls held

    virtual void ReceiveBall(Ball* ball) = 0;

    // The received-once rule: true (and the ball marked) when this bucket has
    // not had this ball yet.
    bool TakeBallOnce(Ball* ball);

    void OnTriggerEnter2D(Collider2D* other) override;
};
