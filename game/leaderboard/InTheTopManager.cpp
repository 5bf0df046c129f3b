/*
 * Reads the level's score each frame and drives the overlay from it. Awake fetches the view once,
 * so the view has to exist by then, and subscribes to win and loss. Update idles until Show arms
 * it, then waits for the score threshold, and from the next frame on feeds the gauge.
 */
#include "game/leaderboard/InTheTopManager.h"

#include "game/config/Cohort.h"
#include "game/core/CoreHooks.h"
#include "game/core/GeneralManager.h"
#include "game/leaderboard/InTheTopView.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/publishing/AnalyticsManager.h"

void InTheTopManager::Awake() {
    m_InTheTopView = InTheTopView::Instance();
    if (auto config = LeaderboardConfig::Current()) {
        m_BestScore = config->BestScore;
        m_SeuilScore = config->SeuilScore;
    }
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->OnGameWin.Add(this, &InTheTopManager::OnLevelEnded);
        general->OnGameLose.Add(this, &InTheTopManager::OnLevelEnded);
    }
}

void InTheTopManager::Show(int goalStar3) {
    m_GoalStar3 = goalStar3;
    if (!Cohort::Is(Cohort::AB_PreviousVersion_1_6)) m_IsInit = true;
}

float InTheTopManager::CoefFor(float score, float bestScore) {
    const float x = bestScore > 0.f ? score / bestScore : 1.f;
    // Half the best score gives d = -0.5 and a gauge of 0.875; a score of 0 gives 0, and one above
    // the best goes past 1. Without a positive best score the gauge counts as full.
    const float d = x - 1.f;
    return 1.f + d * d * d;
}

int InTheTopManager::CurrentScore() const {
    if (m_Score) return m_Score();
    return CoreHooks::LevelScore ? CoreHooks::LevelScore() : 0;
}

void InTheTopManager::Update() {
    if (!m_IsInit) return;
    const float score = static_cast<float>(CurrentScore());
    if (!m_IsShowed) {
        // With a goal of 200 and a margin of 50, a score of 250 is not enough and 251 is.
        if (m_SeuilScore + static_cast<float>(m_GoalStar3) < score) {
            m_IsShowed = true;
            if (m_InTheTopView) m_InTheTopView->Show();
        }
        return;
    }
    const float coef = CoefFor(score, m_BestScore);
    m_CoefScore = m_CoefScoreGoal = coef;
    if (m_InTheTopView) m_InTheTopView->UpdateJauge(coef);
    if (coef >= 1.f && !m_MaxReached) {
        m_MaxReached = true;
        if (!Cohort::Is(Cohort::AB_PreviousVersion_1_6)) AnalyticsManager::MaxInTheTopReached();
    }
}

void InTheTopManager::OnLevelEnded() { StartCoroutine(HideAfter(1.f)); }

Routine InTheTopManager::HideAfter(float delay) {
    co_await WaitForSeconds(delay);
    if (m_InTheTopView) m_InTheTopView->Hide();
}
