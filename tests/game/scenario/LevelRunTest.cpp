// A level played on the real scene, real physics and the real ball pool: the
// starting fill of cup 0, pours through the scripted pointer, how steps end,
// and how the level ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

// Times (game seconds) at which the level controller's notifications came.
struct StepLog {
    std::vector<float> collected, stepCompleted, nextStep;
    std::vector<int> nextStepIndex;
    void Listen(GameManager* gm) {
        gm->OnBallCollected.Add([this] { collected.push_back(Time::time()); });
        gm->OnStepCompleted.Add([this] { stepCompleted.push_back(Time::time()); });
        gm->OnNextStep.Add([this, gm] {
            nextStep.push_back(Time::time());
            nextStepIndex.push_back(gm->m_CurrentStep);
        });
    }
};

class LevelRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.Boot(options)); }

    // Runs until step `k` has begun; false when it did not come in time.
    bool WaitStep(int k, float seconds = 30.f) {
        return h.RunUntil([&] { return h.Game()->m_CurrentStep >= k; }, seconds);
    }
    // Waits until the player has control again, then pours the held cup straight down.
    bool PourHeldCup() {
        if (!h.RunUntil([&] { return h.Player()->m_CanMove; }, 5.f)) return false;
        h.PourAt(h.CupX(), 0);
        return true;
    }
    // Plays the 3 starting balls down to the last step's cup.
    bool PlayToLastStep() {
        GameManager* gm = h.Game();
        if (!WaitStep(0) || !h.PlayAndPourAt(0.f, 0)) return false;
        for (int k = 1; k < gm->m_NbrStep; ++k)
            if (!WaitStep(k) || (k < gm->m_NbrStep - 1 && !PourHeldCup())) return false;
        return true;
    }
    bool LevelOver() const { return h.General()->State() == GameState::Win || h.General()->State() == GameState::Lose; }

    LevelHarness::Options options;
    LevelHarness h;
};

TEST_F(LevelRunTest, StartingFillOfCupZeroBeginsStepZeroInMenuWithoutTheStepSound) {
    std::vector<LevelSound> sounds;
    LevelRunFeedback::SoundPlayer = [&](LevelSound s) { sounds.push_back(s); };
    StepLog log;
    log.Listen(h.Game());
    ASSERT_TRUE(WaitStep(0, 10.f));
    EXPECT_EQ(h.General()->State(), GameState::Menu);
    EXPECT_EQ(h.Cup(0)->NbBallInside, 3);
    EXPECT_EQ(h.Cup(0)->ShownText(), "3");
    // Step -1 completed at the third arrival and step 0 began in the same frame,
    // without the between-steps sequence.
    ASSERT_EQ(log.collected.size(), 3u);
    ASSERT_EQ(log.stepCompleted.size(), 1u);
    EXPECT_FLOAT_EQ(log.nextStep[0], log.collected[2]);
    EXPECT_EQ(h.HeldCup(), h.Cup(0));
    EXPECT_TRUE(h.Cup(0)->m_IsContener);
    EXPECT_TRUE(h.Cup(1)->m_IsReceiving);
    EXPECT_TRUE(h.Player()->m_CanMove);  // a completed step -1 leaves the player's control alone
    for (LevelSound s : sounds) EXPECT_NE(s, LevelSound::StepPassed);
    EXPECT_FALSE(sounds.empty());  // the landings were heard
}

// Each completed step and the level's end say so on the log, as debug lines:
// a run at the default level (and the tools' output) does not show them.
TEST_F(LevelRunTest, StepAndLevelEndLinesAreDebugLines) {
    LogCapture log;
    ASSERT_TRUE(PlayToLastStep());
    ASSERT_TRUE(PourHeldCup());
    ASSERT_TRUE(h.RunUntil([&] { return LevelOver(); }, 60.f));
    for (const char* line : {"шаг", "тест конца"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Debug, line)) << line;
        for (LogLevel shown : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
            EXPECT_FALSE(log.Contains(shown, line)) << line;
    }
}

TEST_F(LevelRunTest, StepWhereEveryBallArrivesCompletesAtOnce) {
    std::vector<LevelSound> sounds;
    LevelRunFeedback::SoundPlayer = [&](LevelSound s) { sounds.push_back(s); };
    ASSERT_TRUE(WaitStep(0));
    StepLog log;
    log.Listen(h.Game());
    ASSERT_TRUE(h.PlayAndPourAt(2.f));
    ASSERT_TRUE(WaitStep(1));
    ASSERT_EQ(log.collected.size(), 3u);
    ASSERT_EQ(log.stepCompleted.size(), 1u);
    // Completed with the third ball, and the next step began in that frame.
    EXPECT_FLOAT_EQ(log.stepCompleted[0], log.collected[2]);
    EXPECT_FLOAT_EQ(log.nextStep[0], log.collected[2]);
    EXPECT_EQ(h.HeldCup(), h.Cup(1));
    EXPECT_EQ(h.Cup(1)->NbBallInside, 3);
    EXPECT_EQ(h.Cup(0)->NbBallInsideBuffer, 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), LevelSound::StepPassed), 1);
}

// One ball of the step is lost; another is still moving after the last
// arrival. The step waits for it, then ends through the stop check (no
// OnStepCompleted), and the next step begins 0.5 s later.
TEST_F(LevelRunTest, StepWithLostBallsEndsAfterTheStopWatchOnceNothingMoves) {
    ASSERT_TRUE(WaitStep(0));
    GameManager* gm = h.Game();
    StepLog log;
    log.Listen(gm);
    ASSERT_TRUE(h.PlayAndPourAt(0.f, 0));
    // The first ball of the pour is lost off the side; the second is parked
    // high above the level, drifting slowly: it counts as moving.
    Ref<Ball> lost, drifting;
    ASSERT_TRUE(h.RunUntil([&] {
        for (Ball* b : h.Balls()->Balls) {
            if (b->IsReleasing()) continue;
            if (!lost) lost = b;
            else if (!drifting && b != lost.get()) drifting = b;
        }
        return lost && drifting;
    }, 5.f));
    lost->transform()->SetPosition(Vector3(40.f, -20.f, 0.f));
    Rigidbody2D* body = drifting->m_Rigidbody;
    body->SetBodyType(RigidbodyType2D::Kinematic);
    drifting->transform()->SetPosition(Vector3(0.f, 30.f, 0.f));
    body->SetVelocity(Vector2(0.3f, 0.f));

    ASSERT_TRUE(h.RunUntil([&] { return log.collected.size() == 1; }, 10.f));
    float lastArrival = log.collected.back();
    EXPECT_FALSE(lost->gameObject()->activeSelf());  // culled: given back to the pool
    EXPECT_TRUE(gm->m_WaitingForBalls);
    h.RunSeconds(3.f);
    EXPECT_EQ(gm->m_CurrentStep, 0) << "the step must wait while a ball moves";
    float release = Time::time();
    h.Balls()->RemoveBall(drifting.get());
    ASSERT_TRUE(WaitStep(1, 5.f));
    EXPECT_TRUE(log.stepCompleted.empty());
    EXPECT_NEAR(log.nextStep[0] - release, GameManager::kShowFSDelay, 2.5f * LevelHarness::kStep);
    EXPECT_GT(release, lastArrival + GameManager::kStopDelay);
    EXPECT_EQ(h.Cup(1)->NbBallInside, 1);
}

// With nothing moving, the stop check fires 1.5 s after the last arrival.
TEST_F(LevelRunTest, StopCheckFiresOneAndAHalfSecondsAfterTheLastArrival) {
    ASSERT_TRUE(WaitStep(0));
    StepLog log;
    log.Listen(h.Game());
    ASSERT_TRUE(h.PlayAndPourAt(0.f, 0));
    Ref<Ball> lost;
    ASSERT_TRUE(h.RunUntil([&] {
        for (Ball* b : h.Balls()->Balls)
            if (!b->IsReleasing()) lost = b;
        return static_cast<bool>(lost);
    }, 5.f));
    lost->transform()->SetPosition(Vector3(-40.f, -20.f, 0.f));
    ASSERT_TRUE(WaitStep(1, 20.f));
    ASSERT_EQ(log.collected.size(), 2u);
    EXPECT_TRUE(log.stepCompleted.empty());
    float fired = log.nextStep[0] - GameManager::kShowFSDelay;
    EXPECT_NEAR(fired - log.collected.back(), GameManager::kStopDelay, 2.5f * LevelHarness::kStep);
}

TEST_F(LevelRunTest, CupHoldingOneBallOfValueFiveShowsFiveAndPoursFive) {
    ASSERT_TRUE(WaitStep(0));
    BallBucket* cup0 = h.Cup(0);
    cup0->NbBallInside = cup0->NbBallInsideBuffer = 1;
    ASSERT_TRUE(h.PlayAndPourAt(0.f, 0));
    // The one ball poured stands for five, as a multiplier gate would make it.
    ASSERT_TRUE(h.RunUntil([&] {
        for (Ball* b : h.Balls()->Balls) b->m_BallValue = 5;
        return h.Cup(1)->NbBallInside == 1;
    }, 10.f));
    ASSERT_TRUE(WaitStep(1, 1.f));  // one ball created, one received: the step is complete
    BallBucket* cup1 = h.Cup(1);
    EXPECT_EQ(cup1->NbBallInsideBuffer, 5);
    EXPECT_EQ(cup1->ShownText(), "5");
    ASSERT_TRUE(PourHeldCup());
    ASSERT_TRUE(WaitStep(2));
    EXPECT_EQ(h.Cup(2)->NbBallInside, 5);
    EXPECT_EQ(h.Cup(2)->NbBallInsideBuffer, 5);  // five balls of value 1
    EXPECT_EQ(cup1->NbBallInside, -4);
    EXPECT_EQ(cup1->NbBallInsideBuffer, 0);
    EXPECT_EQ(cup1->ShownText(), "0");
}

class FinePour : public LevelRunTest {
protected:
    FinePour() { options.frameStep = 1.f / 600.f; }
};

// 300 balls: the pour starts 0.5 s after the press and releases one ball
// every 0.075 s.
TEST_F(FinePour, CupOfThreeHundredPoursOneBallEvery75Milliseconds) {
    ASSERT_TRUE(WaitStep(0));
    BallBucket* cup = h.Cup(0);
    cup->NbBallInside = cup->NbBallInsideBuffer = 300;
    BallManager* balls = h.Balls();
    ASSERT_TRUE(h.PressPlay());
    float pressed = Time::time();
    std::vector<float> requests;
    int seen = 0;
    h.RunUntil([&] {
        int asked = h.Game()->NbActiveBall + balls->NbBallRequested();
        for (; seen < asked; ++seen) requests.push_back(Time::time());
        return requests.size() >= 30;
    }, 4.f);
    h.Release();
    ASSERT_GE(requests.size(), 30u);
    EXPECT_NEAR(requests[0] - pressed, 0.5f, 2.f * LevelHarness::kStep);
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_NEAR(requests[i] - requests[i - 1], 0.075f, 2.f * LevelHarness::kStep) << "ball " << i;
}

// The pour's interval law: 0.2 s up to 80 balls, falling linearly to 0.075 s at 200.
TEST(PourInterval, FollowsTheCupsCount) {
    const std::pair<int, float> table[] = {{0, 0.2f}, {80, 0.2f}, {140, 0.1375f}, {200, 0.075f}, {300, 0.075f}};
    for (auto [n, interval] : table) EXPECT_NEAR(PlayerController::PourInterval(n), interval, 1e-6f) << n;
}

struct WinCase {
    const char* name;
    int storedBest;
    int storedCumulated;
    bool newBest;
    int bestAfter;
};

class WinAtFirstGoal : public LevelRunTest, public ::testing::WithParamInterface<WinCase> {
protected:
    WinAtFirstGoal() {
        const WinCase c = GetParam();
        options.beforeStart = [c] {
            if (c.storedBest > 0) PlayerPrefs::SetInt("BestScore", c.storedBest);
            if (c.storedCumulated > 0) PlayerPrefs::SetInt("ScoreCumulated", c.storedCumulated);
        };
    }
};

// The last cup gets exactly the first goal (50 balls, through the extra-ball
// grant), all of which reach the final bucket: the level is won at once.
TEST_P(WinAtFirstGoal, WinsAndStoresTheScores) {
    const WinCase c = GetParam();
    GameManager* gm = h.Game();
    ASSERT_TRUE(PlayToLastStep());
    BallBucket* last = h.HeldCup();
    h.Level()->AddMoreBalls(gm->m_GoalStar1 - last->NbBallInsideBuffer, false);
    ASSERT_TRUE(h.RunUntil([&] { return last->NbBallInsideBuffer == gm->m_GoalStar1; }, 2.f));
    ASSERT_TRUE(PourHeldCup());
    ASSERT_TRUE(h.RunUntil([&] { return LevelOver(); }, 60.f));
    ASSERT_EQ(h.General()->State(), GameState::Win);
    EXPECT_EQ(h.Final()->NbBallInsideBuffer, 50);
    EXPECT_EQ(gm->m_ScoreBuffer, 50);
    EXPECT_EQ(GameManager::Score, 50);
    EXPECT_EQ(gm->m_NbrStarsCollected, 1);
    EXPECT_EQ(gm->m_IsBestScore, c.newBest);
    EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), c.bestAfter);
    EXPECT_EQ(gm->m_ScoreCumulatedBefore, c.storedCumulated);
    EXPECT_EQ(gm->m_ScoreCumulatedAfter, c.storedCumulated + 50);
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreCumulated"), c.storedCumulated + 50);
    EXPECT_EQ(h.Final()->ShownText(), "50/50");
    EXPECT_TRUE(h.Final()->StarCompleted(1));
}

INSTANTIATE_TEST_SUITE_P(Scores, WinAtFirstGoal,
                         ::testing::Values(WinCase{"fresh store", 0, 0, true, 50},
                                           WinCase{"best equal to the score", 50, 120, false, 50},
                                           WinCase{"best below the score", 49, 7, true, 50},
                                           WinCase{"best above the score", 80, 300, false, 80}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

class SmallTier : public LevelRunTest {
protected:
    SmallTier() {
        options.beforeStart = [this] { h.UseQualityTier([](QualityConfig& q) { q.NbBallMax = 20; }); };
    }
};

class BucketThreshold : public LevelRunTest {
protected:
    BucketThreshold() {
        options.beforeStart = [this] {
            h.UseQualityTier([](QualityConfig& q) {
                q.NbBallMax = 100;
                q.NbBallBucketThreshold = 30;
            });
        };
    }
};

TEST_F(SmallTier, PoolRefusesRequestsAtNbBallMax) {
    ASSERT_TRUE(WaitStep(0));
    BallManager* balls = h.Balls();
    ASSERT_EQ(balls->m_MaxPoolSize, 20);
    int accepted = 0;
    while (balls->RequestBall(BallRequest{Vector3(0.f, 20.f, 0.f), nullptr})) ++accepted;
    EXPECT_EQ(accepted, 20 - balls->NbLockInstance());
    EXPECT_EQ(balls->NbBallRequested(), accepted);
    EXPECT_FALSE(balls->RequestBall(BallRequest{Vector3::zero(), nullptr}));
    EXPECT_EQ(balls->NbBallRequested(), accepted);  // nothing queued by a refusal
    h.RunSeconds(1.f);                              // every request served, ten per tick
    EXPECT_EQ(balls->NbBallRequested(), 0);
    EXPECT_EQ(balls->NbLockInstance(), 20);
    EXPECT_FALSE(balls->RequestBall(BallRequest{Vector3::zero(), nullptr}));
    balls->RemoveBall(balls->Balls.back());
    EXPECT_TRUE(balls->RequestBall(BallRequest{Vector3::zero(), nullptr}));
}

// 45 balls reach the final bucket with NbBallBucketThreshold 30: 30 stay in
// it, the 15 oldest went back to the pool, and the count still shows 45.
TEST_F(BucketThreshold, FinalBucketKeepsThirtyOfFortyFive) {
    GameManager* gm = h.Game();
    ASSERT_TRUE(PlayToLastStep());
    BallBucket* last = h.HeldCup();
    h.Level()->AddMoreBalls(45 - last->NbBallInsideBuffer, false);
    ASSERT_TRUE(h.RunUntil([&] { return last->NbBallInsideBuffer == 45; }, 2.f));
    ASSERT_TRUE(PourHeldCup());
    FinalBallBucket* final = h.Final();
    ASSERT_TRUE(h.RunUntil([&] { return final->NbBallInside == 45 || LevelOver(); }, 60.f));
    EXPECT_EQ(final->NbBallInside, 45);
    ASSERT_EQ(final->m_BallInsideList.size(), 30u);
    int parked = 0;
    for (Ball* b : final->m_BallInsideList) EXPECT_TRUE(b->gameObject()->activeSelf());
    for (Ball* b : h.Balls()->m_Pool->m_ReadyToEnableObjects) parked += b != nullptr;
    EXPECT_GE(parked, 15);
    EXPECT_EQ(final->ShownText(), "45/" + std::to_string(gm->m_GoalStar1));
    EXPECT_NEAR(final->FloorDepth(), final->m_HauteurStepMax * 45.f / 50.f, 1e-4f);
    ASSERT_TRUE(h.RunUntil([&] { return LevelOver(); }, 10.f));
    EXPECT_EQ(h.General()->State(), GameState::Lose);  // 45 is below the first goal
}

// Balls taken out of play for good (destroyed, as a pachinko slot does) free
// their pool slots: a cup of 60 empties through a pool of 20, and the next
// cup, having received nothing, ends the level instead of hanging it.
TEST_F(SmallTier, RetiredBallsFreeTheirSlotsAndAnEmptyStepEndsTheLevel) {
    ASSERT_TRUE(WaitStep(0));
    BallBucket* cup = h.Cup(0);
    cup->NbBallInside = cup->NbBallInsideBuffer = 60;
    ASSERT_TRUE(h.PlayAndPourAt(0.f, 0));
    int retired = 0;
    // Every ball that falls out of the cup is taken out of play for good.
    auto retire = [&] {
        for (Ball* b : std::vector<Ball*>(h.Balls()->Balls))
            if (!b->IsReleasing() && b->transform()->position().y < -14.f) {
                Object::Destroy(b->gameObject());
                ++retired;
            }
    };
    ASSERT_TRUE(h.RunUntil([&] {
        retire();
        return cup->NbBallInsideBuffer == 0 && h.Balls()->Balls.empty();
    }, 30.f)) << "the pour stalled with " << cup->NbBallInsideBuffer << " balls left";
    EXPECT_EQ(retired, 60);
    EXPECT_EQ(h.Game()->NbActiveBall, 60);
    h.Frames(1);
    EXPECT_EQ(h.Balls()->NbLockInstance(), 0);
    // Nothing reached cup 1: after the stop watch the next step finds it empty.
    ASSERT_TRUE(h.RunUntil([&] { return LevelOver(); }, 15.f));
    EXPECT_EQ(h.General()->State(), GameState::Lose);
    EXPECT_EQ(h.Game()->m_CurrentStep, 1);
    EXPECT_EQ(h.Cup(1)->NbBallInside, 0);
}
}  // namespace
