#include "game/gameplay/obstacles/Substractor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/Cohort.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/obstacles/ObstacleFeedback.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/run/GameManager.h"

namespace {
constexpr float kZonedSquash = 0.75f;
constexpr float kRoomRatio = 0.66f;

// Whether the player has no ball left at all: none in flight or queued,
// none left to pour from the held cup, none caught in this step. A received
// ball goes back to the pool and lives on as a count, so the pool alone
// cannot say it: the last ball of a stream eaten after the others landed
// does not lose the level.
bool NoBallLeft(const BallManager* balls, const GameManager* game) {
    if (!balls || balls->IsBallInGame() || balls->NbBallRequested() > 0) return false;
    if (!game) return true;
    if (game->NbCollectedBall > 0) return false;
    const BallBucket* held = game->m_ControlledBallBucket;
    return !held || (held->NbBallInside <= 0 && held->NbBallInsideBuffer <= 0);
}
}  // namespace

void Substractor::Init(float _width, float _height, const LevelData* _levelData, bool _isMystery) {
    Obstacle::Init(_width, _height, _levelData, _isMystery);
    FlagType |= EObstacleFlag::Substractor;
    int number = m_operator;
    if (_isMystery) {
        FlagType |= EObstacleFlag::Mystery;
        number = DrawNumber(m_currentLevelData.MysterySubstractorList);
    } else {
        number = DrawNumber(m_currentLevelData.SubstractorList);
    }
    if (n_usedVisual) n_usedVisual->InitColor(number);
    m_prefixOperator = "-";
    UpdateOperator(number);
    FitLabel();
}

bool Substractor::EnoughtSpace(float _slotWidth, float _widthLevel) const { return _slotWidth < kRoomRatio * _widthLevel; }

void Substractor::ActivateObstacle(Ball* ball) {
    if (!ball || HasHit(ball) || IsDestroying()) return;
    // 1.
    if (Cohort::Is(Cohort::AB_ZoningTheme) && n_usedVisual) n_usedVisual->Squash(kZonedSquash);
    // 2. the hit counts against the step (too many lose the level)
    GameManager* game = GameManager::Instance();
    if (game) game->SubActiveBall(ball);
    // 3.
    if (m_oscillateComp) m_oscillateComp->SetOscilliated(false);
    // 4.
    RevealMysterie();
    AnimateText();
    AnimateObstacle(ball->transform()->position());
    AddHit(ball);
    // 5.
    BallManager* balls = BallManager::Instance();
    const int n = ball->m_BallValue;
    const int k = m_operator;
    if (n <= k) {
        if (balls) balls->RemoveBall(ball);
        else ball->gameObject()->SetActive(false);
        if (n == k) Object::Destroy(gameObject());
        else UpdateOperator(k - n);
    } else {
        ball->m_BallValue = n - k;
        Object::Destroy(gameObject());
    }
    // 6.
    if (game && NoBallLeft(balls, game)) game->GameLose();
    // 7.
    ObstacleFeedback::PlayFrequent(ObstacleSound::BallCollected);
}
