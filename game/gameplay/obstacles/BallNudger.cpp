/*
 * Tracks the balls in contact with this part and times how long each stays nearly still. Collision
 * enter and exit maintain m_Touching, one entry per ball, and FixedUpdate walks that list once per
 * physics step, adding to the timers and kicking the balls whose time is up.
 */
#include "game/gameplay/obstacles/BallNudger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "game/gameplay/Ball.h"

void BallNudger::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* g = collision.gameObject;
    if (!g || !g->CompareTag("Ball")) return;
    Ball* ball = g->GetComponent<Ball>();
    if (!ball) return;
    // The contact normal points from the ball to this part.
    Vector2 away = collision.contactCount > 0 ? -collision.GetContact(0).normal : Vector2::zero();
    // A ball already listed only gets its direction refreshed; its timer runs on, and a second
    // entry would have it timed and kicked twice.
    for (Touch& t : m_Touching)
        if (t.ball.get() == ball) {
            t.away = away;
            return;
        }
    m_Touching.push_back(Touch{Ref<Ball>(ball), away, 0.f});
}

void BallNudger::OnCollisionExit2D(const Collision2D& collision) {
    GameObject* g = collision.gameObject;
    if (!g) return;
    Ball* ball = g->GetComponent<Ball>();
    m_Touching.erase(std::remove_if(m_Touching.begin(), m_Touching.end(),
                                    [ball](const Touch& t) { return !t.ball || t.ball.get() == ball; }),
                     m_Touching.end());
}

void BallNudger::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    for (size_t i = 0; i < m_Touching.size();) {
        Touch& t = m_Touching[i];
        Ball* ball = t.ball.get();
        if (!ball || !ball->gameObject()->activeInHierarchy()) {
            // The next entry moves into slot i, so i stays put here.
            m_Touching.erase(m_Touching.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (ball->Velocity().sqrMagnitude() >= kRestSqrSpeed) {
            // The stillness must be unbroken: one step at 0.5 units per second or faster restarts
            // the count.
            t.still = 0.f;
        } else if ((t.still += dt) >= kRestTime) {
            // Away from the part sideways (either way when it is right below
            // the ball), and a little up.
            float side = t.away.x > 0.1f ? 1.f : (t.away.x < -0.1f ? -1.f : (Random::value() < 0.5f ? -1.f : 1.f));
            ball->SetVelocity(Vector2(side * kKickSide, kKickUp));
            t.still = 0.f;
        }
        ++i;
    }
}
