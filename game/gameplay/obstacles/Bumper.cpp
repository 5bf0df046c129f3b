/*
 * Throws the ball it is activated with to a random point inside the ranges given to Init, for a
 * limited number of throws. ActivateObstacle reveals a mystery bumper, records the ball, spends
 * one of m_NbrHitted, picks the target and has CalculateLaunchData turn it into a velocity and
 * flight time for the ball.
 */
#include "game/gameplay/obstacles/Bumper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/obstacles/ObstacleFeedback.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"

namespace {
constexpr float kSquash = 1.25f;
constexpr float kBumperRoom = 3.f;
const Color kSpentTint(0.45f, 0.45f, 0.5f, 1.f);
}  // namespace

// Solves for the throw whose apex is the target, where vertical speed has just reached 0: t =
// sqrt(2 x rise / g) and vy = sqrt(2 x g x rise), with x covered evenly over t. With gravity -10,
// a rise of 5 and a target 2 to the right, t = 1, vy = 10 and vx = 2.
Bumper::LaunchData Bumper::CalculateLaunchData(const Vector3& from, const Vector3& target, float gravityY) {
    LaunchData data;
    const float dy = target.y - from.y;
    // Past this test dy and gravity have opposite signs, so both roots below are taken of positive
    // numbers and t can divide the x distance.
    if (gravityY == 0.f || dy * gravityY >= 0.f) {
        // No rise to make (or no gravity to make it with): nothing to fly.
        data.initialVelocity = Vector3(0.f, 0.f, 0.f);
        data.timeToTarget = 0.f;
        return data;
    }
    const float t = std::sqrt(-2.f * dy / gravityY);
    float vy = std::sqrt(-2.f * gravityY * dy);
    if (gravityY >= 0.f) vy = -vy;
    data.initialVelocity = Vector3((target.x - from.x) / t, vy, 0.f);
    data.timeToTarget = t;
    return data;
}

void Bumper::Init(float m_Largeur, float m_Hauteur, Vector2 HauteurGoalMinMax, Vector2 PosXGoalMinMax, bool IsMystery) {
    Obstacle::Init(m_Largeur, m_Hauteur, nullptr, IsMystery);
    m_HauteurGoalMinMax = HauteurGoalMinMax;
    m_PosXGoalMinMax = PosXGoalMinMax;
    FlagType |= EObstacleFlag::Bumper;
    if (m_Mysterytext) m_Mysterytext->SetActive(IsMystery);
}

bool Bumper::EnoughtSpace(float _slotWidth, float /*_widthLevel*/) const { return _slotWidth < kBumperRoom; }

void Bumper::RevealMystery() {
    if (!m_hideObstacle) return;
    m_hideObstacle = false;
    if (m_mysterieObject)
        if (auto* animator = m_mysterieObject->GetComponent<Animator>()) animator->Play(ObstacleVisual::kRevealClip);
    if (m_revealFx) m_revealFx->Play();
    if (m_Mysterytext) m_Mysterytext->SetActive(false);
}

void Bumper::ActivateObstacle(Ball* ball) {
    if (!ball || HasHit(ball)) return;
    RevealMystery();
    AddHit(ball);
    // Reveal and record come first, so even a spent bumper shows itself; it then lets the ball go
    // without a throw.
    if (m_NbrHitted <= 0) return;

    // 1.
    m_NbrHitted -= 1;
    if (n_usedVisual) n_usedVisual->Squash(kSquash);
    // 2. x first, then the height
    const Vector3 from = ball->transform()->position();
    const float x = Random::Range(m_PosXGoalMinMax.x, m_PosXGoalMinMax.y);
    const float y = Random::Range(m_HauteurGoalMinMax.x, m_HauteurGoalMinMax.y);
    const Vector3 target(x, y, from.z);
    // 3. The ball falls under the world's gravity times its own gravity
    // scale: the flight must use the acceleration the ball really has, or
    // its apex would not be at the target.
    float g = Physics2D::gravity().y;
    if (ball->m_Rigidbody) g *= ball->m_Rigidbody->gravityScale();
    const LaunchData launch = CalculateLaunchData(from, target, g);
    // 4.
    ball->ThrowMe(Vector2(launch.initialVelocity.x, launch.initialVelocity.y), launch.timeToTarget);
    ObstacleFeedback::Soft();
    ObstacleFeedback::Play(ObstacleSound::Bumper);
    if (m_NbrHitted == 0 && m_Pad) m_Pad->color = kSpentTint;
}
