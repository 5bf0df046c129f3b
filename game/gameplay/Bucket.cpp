/*
 * Filters trigger contacts down to balls new to this bucket and passes those to the subclass's
 * ReceiveBall.
 */
#include "game/gameplay/Bucket.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/Ball.h"

bool Bucket::TakeBallOnce(Ball* ball) {
    if (!ball) return false;
    auto& hits = ball->BallBucketsHitList;
    if (std::find(hits.begin(), hits.end(), this) != hits.end()) return false;
    hits.push_back(this);
    return true;
}

void Bucket::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    if (!g->CompareTag("Ball")) return;
    Ball* ball = g->GetComponent<Ball>();
    // The ball is marked even if ReceiveBall then turns it down, as a cup that is not receiving
    // does.
    if (!ball || !TakeBallOnce(ball)) return;
    ReceiveBall(ball);
}
