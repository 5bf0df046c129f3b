// Scene singleton that runs one level: the chain of steps and cups, when a
// step is over and the next begins, the ball counts, the score, the three
// star goals and the stars earned, and whether the level is won or lost.
//
// Step i is poured from cup i into cup i + 1; the last step pours into the
// final bucket. A step ends at once when every ball created in it has been
// received, otherwise 1.5 s after the last arrival once nothing is queued or
// moving any more.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "game/core/LevelResult.h"
#include "game/foundation/SingletonMB.h"

class Ball;
class BallBucket;
class LevelStep;
struct Item;
struct LevelInfo;

class GameManager : public SingletonMB<GameManager> {
public:
    // Stop watch: a step with missing balls ends this long after the last arrival.
    static constexpr float kStopDelay = 1.5f;
    // Delay before the between-steps interstitial sequence goes on.
    static constexpr float kShowFSDelay = 0.5f;
    // A finished pour arms the stop watch this far ahead.
    static constexpr float kAllReleasedDelay = 5.f;

    static inline int Score = 0;
    static inline int Coin = 0;

    int m_ScoreBuffer = 0;
    int BallsReduced = 0;
    int m_GoalStar1 = 50;
    int m_GoalStar2 = 125;
    int m_GoalStar3 = 200;
    float m_VitesseOscilatte = 2.f;
    int m_NbrStarsCollected = 0;
    int m_extraStarsCollected = 0;
    int m_NbrStarsCollectedBeforeLevel = 0;
    int m_NbrCoinsCollected = 0;
    int m_NbrStep = 0;
    int m_CurrentStep = -1;
    std::vector<LevelStep*> m_LevelStepList;
    LevelStep* m_CurrentLevelStep = nullptr;
    std::vector<BallBucket*> m_BallBucketList;
    BallBucket* m_ControlledBallBucket = nullptr;
    BallBucket* m_ReceivingBallBucket = nullptr;
    int NbActiveBall = 0;
    int NbCollectedBall = 0;
    int NbDestroyedBall = 0;
    bool m_WaitingForBalls = false;
    float m_TimingReceiveBall = 0.f;
    bool m_IsBestScore = false;
    int m_ScoreCumulatedBefore = 0;
    int m_ScoreCumulatedAfter = 0;
    CoroutineHandle waitToShowFS;

    Event<> OnDifficultyUpdated;
    Event<> OnGoalUpdated;
    Event<> OnStepCompleted;
    Event<> OnNextStep;
    Event<> OnFeverOn;
    Event<> OnFeverOff;
    Event<int> OnDisableDynamicObstacle;
    Event<> LevelCreated;
    Event<> GameStarted;
    Event<> OnBallCollected;
    // A breakable wall's skin prize of the last level, to be offered now (the
    // skin prize popup listens).
    Event<const Item*> OnShowCollectedSkin;

    void AddLevelStep(LevelStep* levelStep);
    void UpdateGoal(int m_NbrFirstBall);
    void CollectBall(Ball* ball, int BallCollected);
    void FinalCollectBall(Ball* ball, int AddCoin, int BallCollected, int BallCollectedBuffer, bool isPachinko);
    void SubActiveBall(Ball* ball);
    void ReleaseStarted();
    void AllBallsHaveBeenReleased();
    void PachinkoBallReceived(float time);
    // A breakable wall's prize skin: remembered until the next level shows it.
    void SkinCollected(const Item* collectible);
    void MultiplyStarsWithRV();
    void EndGame();
    void GameWin();
    void GameLose();
    void NextStep();
    bool ShopActivated() const;
    void UpdateDifficulty();
    // Earns every star whose goal `n` has reached (several at once if it passed several).
    void UpdateStarsCollected(int n);

    void Awake() override;
    void Update() override;

private:
    void OnEnterMenu();
    void OnGameStart();
    void OnLevelCreated(const LevelInfo& info);
    void StepCompleted();
    void CheckForStoppedBall();
    Routine ShowFS(float delay);
    Routine TimedInterstitial(float duration);
    void ArmStopWatch(float referenceTime);
    // The level's outcome for the screens, from the counters as they stand.
    LevelResult MakeResult(bool won) const;
};
