#include "game/gameplay/Bucket.h"

#include <algorithm>

#include "game/gameplay/Ball.h"

bool Bucket::TakeBallOnce(Ball* ball) {
    if (!ball) return false;
    auto& hits = ball->BallBucketsHitList;
    if (std::find(hits.begin(), hits.end(), this) != hits.end()) return false;
    hits.push_back(this);
    return true;
}

void Bucket::OnTriggerEnter2D(Collider2D* /*other*/) {
    // Balls are received through the physics trigger once the physics lands.
}
