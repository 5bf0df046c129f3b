// Decides when the top-players overlay shows and feeds it: armed by the
// level controller at the third star (not for the cohort
// "AB_PreviousVersion_1_6"), shown once the level's score is strictly more
// than the third goal plus m_SeuilScore, the gauge following the score on a
// cubic ease-out against m_BestScore; "MaxInTheTopReached" is sent once per
// visit when the gauge fills. Hidden 1 s (game time) after a win or a loss.
#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "game/foundation/SingletonMB.h"

class InTheTopView;

class InTheTopManager : public SingletonMB<InTheTopManager> {
public:
    InTheTopView* m_InTheTopView = nullptr;
    bool m_IsInit = false;
    bool m_IsShowed = false;
    float m_BestScore = 1500.f;
    float m_SeuilScore = 50.f;
    float m_CoefScore = 0.f;
    float m_CoefScoreGoal = 0.f;
    bool m_MaxReached = false;
    // The third star's goal of the level being played (given by Show).
    int m_GoalStar3 = 0;
    // The level's score so far; the level run's static Score unless replaced (tests).
    std::function<int()> m_Score;

    // Arms the overlay: the level has reached its third star, `goalStar3`.
    void Show(int goalStar3);
    // The eased gauge value for a score: 1 + (score / best - 1)^3.
    static float CoefFor(float score, float bestScore);

    void Awake() override;
    void Update() override;

private:
    void OnLevelEnded();
    Routine HideAfter(float delay);
    int CurrentScore() const;
};
