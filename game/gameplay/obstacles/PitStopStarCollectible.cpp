/*
 * Shows a star amount on its label and pays it out once, to both StarManager and the GameManager's
 * extra stars.
 */
#include "game/gameplay/obstacles/PitStopStarCollectible.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/StarManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/obstacles/ObstacleFeedback.h"
#include "game/run/GameManager.h"

void PitStopStarCollectible::SetStarAmount(int x) {
    StarAmount = x;
    if (_starAmount) _starAmount->text = "+" + std::to_string(x);
}

void PitStopStarCollectible::ActivateObstacle(Ball* ball) {
    if (!ball || m_Collected) return;
    // Set before paying, so another ball touching it in the same physics step gets nothing;
    // deactivating the object comes last.
    m_Collected = true;
    if (StarManager* stars = StarManager::Instance()) stars->AddStar(StarAmount);
    if (GameManager* game = GameManager::Instance()) game->m_extraStarsCollected += StarAmount;
    ObstacleFeedback::Play(ObstacleSound::BallCollected);
    AnimateObstacle(ball->transform()->position());
    gameObject()->SetActive(false);
}
