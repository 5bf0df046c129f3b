// A bumper: it throws the balls that hit it to a random point above the
// obstacle band, from where they fall through the gates again. The throw is
// ballistic: the ball flies up to the target and the target is the apex of
// its flight; its collider stays off until it gets there, so it passes
// through the gates on the way up. It throws m_NbrHitted balls, then only
// remembers the balls that touch it (its look dims).
#pragma once
#include "engine/core/Math.h"
#include "game/gameplay/obstacles/Obstacle.h"

class Renderer;

class Bumper : public Obstacle {
public:
    // Balls a fresh bumper throws: enough that a pour sees it throw a good
    // part of its stream, few enough that a bumper does not recycle a whole
    // cup through the band.
    static constexpr int kDefaultNbrHitted = 25;

    Vector2 m_HauteurGoalMinMax;  // world heights of the throw target
    Vector2 m_PosXGoalMinMax;     // world x range of the throw target
    int m_NbrHitted = kDefaultNbrHitted;
    GameObject* m_Mysterytext = nullptr;  // shown while the bumper is a mystery
    Renderer* m_Pad = nullptr;            // dims once the bumper is spent

    struct LaunchData {
        Vector3 initialVelocity;
        float timeToTarget = 0.f;
    };
    // The launch that puts the apex of a flight from `from` at `target`
    // under a vertical acceleration `gravityY` (negative: downward):
    // t = sqrt(-2 dy / g), vy = sqrt(-2 g dy) (downward when g >= 0),
    // vx = dx / t. A target not above the start gives a flat throw in no time.
    static LaunchData CalculateLaunchData(const Vector3& from, const Vector3& target, float gravityY);

    void Init(float m_Largeur, float m_Hauteur, Vector2 HauteurGoalMinMax, Vector2 PosXGoalMinMax, bool IsMystery);
    // Fits a slot narrower than 3.
    bool EnoughtSpace(float _slotWidth, float _widthLevel) const override;
    void ActivateObstacle(Ball* ball) override;

    // Plays the mystery cover away and hides the mystery text.
    void RevealMystery();
};
