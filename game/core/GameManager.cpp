/*
 * Moves a level through its steps and decides when each step, and finally the game, is over.
 * Collected and released balls arm a stop watch that Update polls; when it has run out and no ball
 * is requested or moving, the next step begins or the game ends. A step also completes at once
 * when all active balls are in. NextStep resets the counters and picks the buckets, while EndGame
 * compares the score with the first star goal and GameWin stores the totals.
 */
#include "game/core/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"

void GameManager::Awake() { Application::SetTargetFrameRate(60); }

void GameManager::Update() { CheckForStoppedBall(); }

void GameManager::AddLevelStep(LevelStep* _LevelStep) { m_LevelStepList.push_back(_LevelStep); }

// The goals are fixed and do not depend on the argument. They need to be set before stars or the
// end of the game are judged.
void GameManager::UpdateGoal(int /*m_NbrFirstBall*/) {
    m_GoalStar1 = 50;
    m_GoalStar2 = 125;
    m_GoalStar3 = 200;
    OnGoalUpdated.Invoke();
}

void GameManager::OnEnterMenu() {
    OnDifficultyUpdated.Invoke();
    // One before the first step, so that the first NextStep lands on index 0.
    m_CurrentStep = -1;
}

void GameManager::OnLevelCreated(const LevelInfo& /*info*/) { LevelCreated.Invoke(); }

void GameManager::OnGameStart() {
    BallsReduced = 0;
    m_extraStarsCollected = 0;
    // Listeners run between the resets: BallsReduced is already 0, while Score and
    // m_NbrCoinsCollected still hold their old values.
    GameStarted.Invoke();
    Time::SetTimeScale(1.f);
    Score = 0;
    m_NbrCoinsCollected = 0;
}

// The reference may lie in the future, which lengthens the wait; each new call replaces the
// previous time.
void GameManager::ArmStopWatch(float referenceTime) {
    m_WaitingForBalls = true;
    m_TimingReceiveBall = referenceTime;
}

void GameManager::CollectBall(Ball* /*_Ball*/, int _BallCollected) {
    NbCollectedBall = _BallCollected;
    OnBallCollected.Invoke();
    // Armed before the completion test because StepCompleted disarms it. In the other order the
    // new step would start with a running watch.
    ArmStopWatch(Time::time());
    if (_BallCollected >= NbActiveBall) StepCompleted();
}

void GameManager::StepCompleted() {
    Time::SetTimeScale(1.f);
    m_WaitingForBalls = false;
    OnStepCompleted.Invoke();
    Debug::Log("шаг");
    NextStep();
}

void GameManager::NextStep() {
    Time::SetTimeScale(1.f);
    m_WaitingForBalls = false;
    m_CurrentStep += 1;
    OnFeverOff.Invoke();
    // Zeroed before OnNextStep, so its listeners start from clean counts.
    NbCollectedBall = NbActiveBall = NbDestroyedBall = 0;
    size_t step = static_cast<size_t>(m_CurrentStep);
    // A step beyond the end of either list gives null instead of reading past it.
    m_CurrentLevelStep = step < m_LevelStepList.size() ? m_LevelStepList[step] : nullptr;
    m_ControlledBallBucket = step < m_BallBucketList.size() ? m_BallBucketList[step] : nullptr;
    if (m_ControlledBallBucket) {
        m_ControlledBallBucket->m_IsContener = true;
        m_ControlledBallBucket->m_IsReceiving = false;
    }
    if (step + 1 < m_BallBucketList.size()) {
        m_ReceivingBallBucket = m_BallBucketList[step + 1];
        m_ReceivingBallBucket->m_IsContener = false;
        m_ReceivingBallBucket->m_IsReceiving = true;
    }
    OnNextStep.Invoke();
}

void GameManager::CheckForStoppedBall() {
    if (!m_WaitingForBalls) return;
    if (!(Time::time() > m_TimingReceiveBall + kStopDelay)) return;
    BallManager* bm = FindObjectOfType<BallManager>();
    // Balls still requested or moving hold the step open however long they take. Without a
    // BallManager, time alone decides.
    if (bm && bm->NbBallRequested() > 0) return;
    if (bm && bm->HasEnabledMovingBall()) return;
    // Disarmed first, otherwise each frame of the delay below would start another ShowFS.
    m_WaitingForBalls = false;
    // With m_NbrStep at 3, step 2 ends the game, steps 0 and 1 go on after the delay, and step -1
    // goes on at once.
    if (m_CurrentStep >= m_NbrStep - 1) {
        EndGame();
    } else if (m_CurrentStep >= 0) {
        StartCoroutine(ShowFS(kShowFSDelay));
    } else {
        NextStep();
    }
}

Routine GameManager::ShowFS(float delay) {
    m_WaitingForBalls = false;
    co_await WaitForSeconds(delay);
    NextStep();
}

Routine GameManager::TimedInterstitial(float duration) {
    co_await WaitForSeconds(duration);
}

void GameManager::ReleaseStarted() {
    OnDisableDynamicObstacle.Invoke(m_CurrentStep);
    if (waitToShowFS) StopCoroutine(waitToShowFS);
}

void GameManager::AllBallsHaveBeenReleased() { ArmStopWatch(Time::time() + kAllReleasedDelay); }

void GameManager::PachinkoBallReceived(float time) { ArmStopWatch(Time::time() + time); }

void GameManager::FinalCollectBall(Ball* /*_Ball*/, int /*_AddCoin*/, int _BallCollected, int _BallCollectedBuffer,
                                   bool isPachinko) {
    NbCollectedBall = _BallCollected;
    Score = _BallCollectedBuffer + BallsReduced;
    // EndGame and GameWin judge by this value, so it has to be stored before the end test below.
    // In pachinko mode that test never ends the game; the stop watch does.
    m_ScoreBuffer = _BallCollectedBuffer;
    UpdateStarsCollected(_BallCollected);
    if (_BallCollected >= NbActiveBall && !isPachinko) {
        Debug::Log("тест конца");
        EndGame();
    } else {
        ArmStopWatch(Time::time());
    }
}

// Grants at most one star per call. With goals 50, 125 and 200, a count of 130 gives the first
// star on one call and the second on the next.
void GameManager::UpdateStarsCollected(int n) {
    int goals[3] = {m_GoalStar1, m_GoalStar2, m_GoalStar3};
    if (m_NbrStarsCollected >= 3) return;
    int next = m_NbrStarsCollected + 1;
    if (n >= goals[next - 1]) m_NbrStarsCollected = next;
}

void GameManager::SubActiveBall(Ball* /*_Ball*/) {
    NbDestroyedBall += 1;
    if (NbDestroyedBall >= NbActiveBall) GameLose();
}

void GameManager::MultiplyStarsWithRV() {}

void GameManager::EndGame() {
    Time::SetTimeScale(1.f);
    if (m_ScoreBuffer < m_GoalStar1) {
        GameLose();
    } else {
        UpdateStarsCollected(NbCollectedBall);
        GameWin();
    }
    m_WaitingForBalls = false;
}

void GameManager::GameWin() {
    int best = PlayerPrefs::GetInt("BestScore", 0);
    // A tie is not a new best: 100 plus 20 reduced balls does not beat a stored 120.
    if (m_ScoreBuffer + BallsReduced > best) {
        PlayerPrefs::SetInt("BestScore", m_ScoreBuffer + BallsReduced);
        m_IsBestScore = true;
    } else {
        m_IsBestScore = false;
    }
    // Both totals are kept, so the gain can be shown from the old value to the new one.
    m_ScoreCumulatedBefore = PlayerPrefs::GetInt("ScoreCumulated", 0);
    m_ScoreCumulatedAfter = m_ScoreCumulatedBefore + Score;
    PlayerPrefs::SetInt("ScoreCumulated", m_ScoreCumulatedAfter);
}

void GameManager::GameLose() {}

bool GameManager::ShopActivated() const { return false; }

void GameManager::UpdateDifficulty() { OnDifficultyUpdated.Invoke(); }
