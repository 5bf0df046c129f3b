#include "game/gameplay/obstacles/DestroyLostBalls.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"

void DestroyLostBalls::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    if (!g->CompareTag("Ball")) return;
    Ball* ball = g->GetComponent<Ball>();
    BallManager* balls = BallManager::Instance();
    // The pool lets go of the ball and frees its slot; without a pool the
    // object simply goes.
    if (ball && balls) balls->DestroyBall(ball);
    else if (!g->IsDestroying()) Object::Destroy(g);
}
