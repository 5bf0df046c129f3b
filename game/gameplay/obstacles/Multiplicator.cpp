/*
 * Sets a gate's number and multiplies the balls that enter it. Init takes the number from the
 * pit-stop settings or the level's lists, and works out the range where new balls may appear;
 * ForceInit fixes the number first and turns Init into a no-op. ActivateObstacle lets each ball
 * through once and hands it to Multiball, which splits the product between newly requested balls
 * and the value of the ball that hit.
 */
#include "game/gameplay/obstacles/Multiplicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/config/Cohort.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/obstacles/ObstacleFeedback.h"
#include "game/gameplay/obstacles/ObstacleHooks.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/services/QualityController.h"

namespace {
constexpr float kZonedSquash = 1.25f;

// The active quality settings win over the ball manager's radius; 0.9 serves when neither exists.
float BallRadius() {
    if (const QualityConfig* q = QualityController::Active()) return q->BallRadius;
    if (BallManager* balls = BallManager::Instance()) return balls->m_BallRadius;
    return 0.9f;
}

bool PitstopStarMode(const IPitstopBar* bar) {
    return bar ? bar->IsStar() : RemoteConfigLoader::PitstopBarConfig.IsStar;
}
}  // namespace

// The flag has to be stored before the shorter Init runs, because that one reads it from the
// member.
void Multiplicator::Init(float _width, float _height, const LevelData* _leveData, bool _isMystery, bool _isPitstopBar) {
    this->_isPitstopBar = _isPitstopBar;
    Init(_width, _height, _leveData, _isMystery);
}

// The base Init must come before the rest: it fills in the level data, the final m_size, the
// chosen visual and the mystery cover that the later steps use.
void Multiplicator::Init(float _width, float _height, const LevelData* _leveData, bool _isMystery) {
    // 1. a pit stop fixed the number already
    if (forcedInit) return;
    // 2.
    Obstacle::Init(_width, _height, _leveData, _isMystery);
    FlagType |= EObstacleFlag::Multiplicator;
    // A gate marked as a pit-stop bar with no bar to show is a plain gate.
    if (_isPitstopBar && !m_PitstopBar) _isPitstopBar = false;

    // A star pit stop draws no number and keeps the m_operator it already had.
    int number = m_operator;
    if (_isPitstopBar) {
        // 3. the bar across the gate, never hidden
        m_PitstopBar->Show(m_size.x);
        if (m_mysterieObject) m_mysterieObject->SetActive(false);
        m_hideObstacle = false;
        if (!PitstopStarMode(m_PitstopBar)) number = RemoteConfigLoader::PitstopBarConfig.BallMultiplier;
    } else if (_isMystery) {
        // 4.
        FlagType |= EObstacleFlag::Mystery;
        number = DrawNumber(m_currentLevelData.MysteryMultiplicatorList);
    } else {
        number = DrawNumber(m_currentLevelData.MultiplicatorList);
    }

    // 5.
    if (n_usedVisual) n_usedVisual->InitColor(number);
    m_prefixOperator = "X";
    UpdateOperator(number);
    FitLabel();

    // 6. new balls appear inside the gate, a ball radius and a margin in from each edge
    const float inset = BallRadius() + kBoundMargin;
    // A gate 4 wide with a radius of 0.9 has an inset of 1.025 and a range from -0.975 to 0.975.
    // At a width of 2 the inset exceeds the half width, so the range shrinks to the centre instead
    // of turning inside out.
    const float half = m_size.x * 0.5f;
    m_boundX = half > inset ? Vector2(inset - half, half - inset) : Vector2(0.f, 0.f);

    // 7.
    if (_isPitstopBar && PitstopStarMode(m_PitstopBar) && m_operatorText) m_operatorText->gameObject()->SetActive(false);
}

// Init's early return also skips the base setup and m_boundX, so a forced gate keeps whatever
// size, trigger and range it already has.
void Multiplicator::ForceInit(int multiplier) {
    forcedInit = true;
    if (n_usedVisual) n_usedVisual->InitColor(multiplier);
    m_prefixOperator = "X";
    UpdateOperator(multiplier);
    forcedMultiplier = multiplier;
}

void Multiplicator::ActivateObstacle(Ball* ball) {
    // HasHit also answers true for a ball made by this gate, because Multiball puts the gate on
    // the new ball's hit list.
    if (!ball || HasHit(ball)) return;
    if (Cohort::Is(Cohort::AB_ZoningTheme) && n_usedVisual) n_usedVisual->Squash(kZonedSquash);
    AddHit(ball);
    Multiball(ball);
    RevealMysterie();
}

Multiplicator::Copies Multiplicator::ReducedCopies(int number) {
    switch (number) {
        case 3: return {2, 1};
        case 4: return {3, 1};
        case 5: return {3, 2};
        case 6: return {4, 2};
        default: return {number, 0};
    }
}

void Multiplicator::Multiball(Ball* ball) {
    if (!ball) return;
    // 1.
    int v = 1;
    // 2. a pit-stop bar acts once, on its first ball
    if (_isPitstopBar && m_PitstopBar) {
        Tavlor::ShowInterstitial(nullptr, true, "pitstop_bar");
        m_PitstopBar->VideoWatched();
        // Cleared before the star return, so the next ball is multiplied like at a plain gate. In
        // star mode the first ball itself is not multiplied.
        _isPitstopBar = false;
        if (PitstopStarMode(m_PitstopBar)) return;
    }
    // 3.
    if (m_oscillateComp) m_oscillateComp->SetOscilliated(false);
    // 4.
    AddHit(ball);

    // 5. the balls the pool cannot supply become value
    BallManager* balls = BallManager::Instance();
    const int number = m_operator;
    int a = Mathf::MulClamped(number, ball->m_BallValue);
    const int b = std::min(balls ? balls->NbBallToRequest() : 0, a);
    // For number 3, a ball worth 5 and 4 free places: a = 15, b = 4, so v = 3 and 3 is left over.
    // Four new balls carry 12 and the hit ball gains 3. With no free place v is unused and all 15
    // go to the hit ball.
    if (b > 0) {
        v = a / b;
        a = a % b;
    }

    // 6. late in a long pour the bigger gates make fewer copies
    int c = number;
    // A timer of 0 or less turns the reduction off. Only the request count c changes here; v and
    // the remainder still come from the full number.
    const float timer = RemoteConfigLoader::EndGameSpeedConfig.ReduceMultipliersTimer;
    if (timer > 0.f) {
        PlayerController* player = PlayerController::Instance();
        if (player && Time::time() - player->startDropTimer > timer) {
            Copies reduced = ReducedCopies(number);
            c = reduced.copies;
            if (GameManager* game = GameManager::Instance()) game->BallsReduced += reduced.reduced;
        }
    }
    // 7.
    if (Cohort::Is(Cohort::AB_MultiplierFixed) || Cohort::Is(Cohort::AB_BalancingMultValue1))
        c = std::max(number - 1, 0);

    // 8.
    if (b > 0 && balls) {
        const Vector3 at = ball->transform()->position();
        const float gateX = transform()->position().x;
        const int value = ball->m_BallValue;
        Obstacle* self = this;
        // The Ref tells the callback whether the gate still exists before its hook is called. The
        // plain pointer is only stored in the hit list, where HasHit compares it.
        Ref<Multiplicator> owner = this;
        float d = 1.f;
        for (int i = 0; i < c; ++i) {
            for (int j = 0; j < value; ++j) {
                const float u = Random::Range(0.2f, 1.f);
                const float w = Random::Range(-1.5f, 0.5f);
                BallRequest request;
                // The sign of d flips with each request, so balls land left and right of the hit
                // ball in turn, 0.2 to 1 away. With the gate at x = 2, a range of 0.975 either way
                // and a hit at 2.8, an offset of 0.5 gives 2.3, then 3.3 cut back to 2.975.
                request.Pos = Vector3(Mathf::Clamp(at.x - u * d, gateX + m_boundX.x, gateX + m_boundX.y), at.y + w, at.z);
                d = -d;
                request.OnBallCreated = [self, owner, v](Ball* created) {
                    if (!created) return;
                    created->m_BallValue = v;
                    // The gate that made a ball never multiplies it.
                    created->ObstacleHitList.push_back(self);
                    if (owner && owner->m_OnBallCreated) owner->m_OnBallCreated(created);
                    ObstacleFeedback::Play(ObstacleSound::BallCollected);
                    ObstacleFeedback::Soft();
                };
                // A refusal ends only the inner loop; the next round asks again.
                if (!balls->RequestBall(request)) break;
                AnimateText();
            }
        }
    }
    // 9.
    ball->m_BallValue = Mathf::AddClamped(ball->m_BallValue, a);
}
