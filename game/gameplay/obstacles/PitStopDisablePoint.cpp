/*
 * Reports a passing ball and switches itself off, unless m_CountsAsIgnored is set and returns
 * false.
 */
#include "game/gameplay/obstacles/PitStopDisablePoint.h"

#include "engine/core/GameObject.h"

void PitStopDisablePoint::ActivateObstacle(Ball* ball) {
    if (!ball) return;
    if (m_CountsAsIgnored && !m_CountsAsIgnored()) return;
    _onInteracted.Invoke(ball);
    gameObject()->SetActive(false);
}
