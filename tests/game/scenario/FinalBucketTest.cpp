// The final bucket on the real scene: its count against the first goal, the
// lowering floor, the star gauges and the burst, the pachinko opening, and
// the collect slots.
#include <gtest/gtest.h>

#include "engine/render/ShapeRenderer.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/StarManager.h"
#include "game/gameplay/FinalSlot.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

class FinalBucketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot(options));
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
        h.General()->StartGame();
        h.Frames(1);
        // Far more balls than these tests send: no arrival ends the level.
        h.Game()->NbActiveBall = 100000;
    }
    // A ball from the pool, at rest in the bucket's mouth.
    Ball* NewBall() {
        Ball* b = h.Balls()->m_Pool->CreatePoolable(h.Final()->transform()->position() + Vector3(0.f, -1.f, 0.f));
        b->Reset();
        return b;
    }
    // Balls entering the bucket's trigger, as the physics reports them.
    void Receive(int n) {
        for (int i = 0; i < n; ++i) h.Final()->OnTriggerEnter2D(NewBall()->m_Collider);
    }

    LevelHarness::Options options;
    LevelHarness h;
};

TEST_F(FinalBucketTest, ShowsTheCountAgainstTheFirstGoal) {
    FinalBallBucket* bucket = h.Final();
    EXPECT_EQ(bucket->ShownText(), "0/50");  // from the goals' notification
    h.Game()->BallsReduced = 7;
    Receive(3);
    EXPECT_EQ(bucket->ShownText(), "10/50");  // balls inside plus the virtual ones
    EXPECT_TRUE(bucket->m_TextNbrBalls->activeSelf());
}

// The floor goes down with the count and stops at 50 balls.
TEST_F(FinalBucketTest, FloorLowersWithTheCountUpToFiftyBalls) {
    FinalBallBucket* bucket = h.Final();
    const float max = bucket->m_HauteurStepMax;
    const std::pair<int, float> table[] = {{25, 0.5f}, {50, 1.f}, {60, 1.f}};
    for (auto [total, share] : table) {
        Receive(total - bucket->NbBallInside);
        h.RunSeconds(0.6f);  // the floor's move takes 0.5 s
        EXPECT_NEAR(bucket->FloorDepth(), max * share, 1e-4f) << total;
        EXPECT_NEAR(bucket->m_N1->localPosition().y, -max * share, 1e-3f) << total;
        EXPECT_NEAR(bucket->m_NColliders->localScale().y, max * share + 1.f, 1e-3f) << total;
        EXPECT_NEAR(bucket->m_NColliderTrigger->localScale().y, max * share + 1.f, 1e-3f) << total;
    }
}

// One star per report at most; the gauges fill by the physical count; the
// third star bursts the bucket.
TEST_F(FinalBucketTest, StarsFillOneAtATimeAndTheThirdBurstsTheBucket) {
    GameManager* gm = h.Game();
    FinalBallBucket* bucket = h.Final();
    gm->FinalCollectBall(nullptr, 1, 25, 25, false);
    EXPECT_FLOAT_EQ(bucket->StarFill(1), 0.5f);
    EXPECT_FLOAT_EQ(bucket->StarGroupAlpha(), 1.f);
    EXPECT_EQ(gm->m_NbrStarsCollected, 0);
    // A jump over two goals earns both stars on this one report.
    gm->FinalCollectBall(nullptr, 1, 130, 130, false);
    EXPECT_EQ(gm->m_NbrStarsCollected, 2);
    EXPECT_TRUE(bucket->StarCompleted(1));
    EXPECT_TRUE(bucket->StarCompleted(2));
    EXPECT_FALSE(bucket->StarCompleted(3));
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), gm->m_NbrStarsCollectedBeforeLevel + 2);
    gm->FinalCollectBall(nullptr, 1, 131, 131, false);
    EXPECT_EQ(gm->m_NbrStarsCollected, 2);
    gm->FinalCollectBall(nullptr, 1, 160, 160, false);
    EXPECT_FLOAT_EQ(bucket->StarFill(3), (160.f - 125.f) / 75.f);
    EXPECT_FALSE(bucket->m_IsExplosed);
    gm->FinalCollectBall(nullptr, 1, 200, 200, false);
    EXPECT_EQ(gm->m_NbrStarsCollected, 3);
    EXPECT_TRUE(bucket->m_IsExplosed);
    // Its look is gone and its floor has given way; its walls still hold
    // the balls inside the level's width as they fall out of view.
    for (ShapeRenderer* shape : bucket->m_CupObject->GetComponentsInChildren<ShapeRenderer>(true)) {
        EXPECT_FALSE(shape->gameObject()->activeInHierarchy()) << shape->gameObject()->name();
    }
    EXPECT_FALSE(bucket->m_N1->gameObject()->activeSelf());
    EXPECT_FALSE(bucket->m_N2->gameObject()->activeSelf());
    EXPECT_TRUE(bucket->m_NColliders->gameObject()->activeInHierarchy());
    for (GameObject* slide : bucket->m_GlissiereBottom) {
        if (slide) {
            EXPECT_FALSE(slide->activeSelf());
        }
    }
    // Stars are credited as they come.
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), gm->m_NbrStarsCollectedBeforeLevel + 3);
}

TEST_F(FinalBucketTest, ALastBallPastEveryGoalEarnsAndStoresAllThreeStars) {
    GameManager* gm = h.Game();
    gm->FinalCollectBall(nullptr, 1, 200, 200, false);
    EXPECT_EQ(gm->m_NbrStarsCollected, 3);
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), gm->m_NbrStarsCollectedBeforeLevel + 3);
    gm->EndGame();
    EXPECT_EQ(gm->m_NbrStarsCollected, 3);
    EXPECT_EQ(h.General()->State(), GameState::Win);
}

// The win test uses the value sum without the virtual balls.
TEST_F(FinalBucketTest, WinNeedsTheFirstGoalWithoutVirtualBalls) {
    GameManager* gm = h.Game();
    gm->BallsReduced = 10;
    gm->FinalCollectBall(nullptr, 1, 45, 45, false);
    EXPECT_EQ(GameManager::Score, 55);
    gm->EndGame();
    EXPECT_EQ(h.General()->State(), GameState::Lose);
}

TEST_F(FinalBucketTest, BallReachingTheBucketIsCountedOnce) {
    FinalBallBucket* bucket = h.Final();
    Ball* ball = NewBall();
    auto* trigger = bucket->m_NColliderTrigger->GetComponent<BoxCollider2D>();
    ASSERT_NE(trigger, nullptr);
    bucket->OnTriggerEnter2D(ball->m_Collider);
    bucket->OnTriggerEnter2D(ball->m_Collider);
    EXPECT_EQ(bucket->NbBallInside, 1);
    EXPECT_TRUE(ball->m_IsInsideFinal);
}

// A slot counts each ball once; past 20 balls the one 21 places back goes
// back to the pool.
TEST_F(FinalBucketTest, FinalSlotCountsOnceAndKeepsTwentyInView) {
    GameObject* g = GameObject::Create("Slot");
    g->AddComponent<BoxCollider2D>(Vector2(2.f, 2.f))->SetIsTrigger(true);
    auto* slot = g->AddComponent<FinalSlot>();
    slot->Init(2.f, 5);
    EXPECT_EQ(slot->m_AddScore, 5);
    std::vector<Ball*> balls;
    for (int i = 0; i < 21; ++i) {
        balls.push_back(NewBall());
        slot->OnTriggerEnter2D(balls.back()->m_Collider);
        slot->OnTriggerEnter2D(balls.back()->m_Collider);
    }
    EXPECT_EQ(slot->NbBallInside, 21);
    EXPECT_EQ(h.Game()->NbCollectedBall, 21);
    EXPECT_FALSE(balls[0]->gameObject()->activeSelf());
    EXPECT_EQ(balls[0]->PoolObjectState(), PoolObjectState::ReadyToEnable);
    EXPECT_TRUE(balls[1]->gameObject()->activeSelf());
}

struct PachinkoCase {
    const char* name;
    bool showFSBeforeEnd;
};

class PachinkoEnding : public FinalBucketTest, public ::testing::WithParamInterface<PachinkoCase> {
protected:
    PachinkoEnding() {
        options.beforeStart = [] {
            RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = true;
            RemoteConfigLoader::PachinkoEndingConfig.ShowFSBeforeEnd = GetParam().showFSBeforeEnd;
        };
    }
};

// At the first goal the floor opens onto the pin field; with the
// interstitial asked for first, no interstitial can be shown here, so it
// opens at once all the same. Balls arriving directly afterwards are ignored.
TEST_P(PachinkoEnding, OpensAtTheFirstGoalAndIgnoresDirectBallsAfterwards) {
    FinalBallBucket* bucket = h.Final();
    ASSERT_TRUE(bucket->IsPachinko);
    EXPECT_EQ(h.Level()->EndingType, "Pachinko");
    for (GameObject* slide : bucket->m_GlissiereBottom) {
        if (slide) {
            EXPECT_FALSE(slide->activeSelf());
        }
    }
    ASSERT_FALSE(bucket->_pachinkoAnimations.empty());
    EXPECT_FALSE(bucket->_pachinkoAnimations[0]->activeSelf());
    Receive(49);
    EXPECT_FALSE(bucket->PachinkoStarted);
    Receive(1);
    EXPECT_TRUE(bucket->PachinkoStarted);
    EXPECT_FALSE(bucket->m_N1->gameObject()->activeSelf());
    EXPECT_FALSE(bucket->m_N2->gameObject()->activeSelf());
    EXPECT_TRUE(bucket->_pachinkoAnimations[0]->activeSelf());
    EXPECT_TRUE(h.Game()->m_WaitingForBalls);
    EXPECT_NEAR(h.Game()->m_TimingReceiveBall, Time::time() + 5.f, 1e-3f);
    Receive(5);
    EXPECT_EQ(bucket->NbBallInside, 50);
    // A slot hit adds its multiplier and re-arms the stop watch a second ahead.
    bucket->ForceReceiveBall(NewBall(), 3);
    EXPECT_EQ(bucket->NbBallInside, 53);
    EXPECT_EQ(bucket->NbBallInsideBuffer, 53);
    EXPECT_NEAR(h.Game()->m_TimingReceiveBall, Time::time() + 1.f, 1e-3f);
    EXPECT_EQ(h.General()->State(), GameState::Playing);  // slot hits never end the level at once
}

INSTANTIATE_TEST_SUITE_P(Opening, PachinkoEnding,
                         ::testing::Values(PachinkoCase{"Direct", false}, PachinkoCase{"InterstitialFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class PachinkoRemovesObstacles : public FinalBucketTest {
protected:
    PachinkoRemovesObstacles() {
        options.beforeStart = [] {
            RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = true;
            RemoteConfigLoader::PachinkoEndingConfig.RemoveObstacles = true;
        };
    }
};

TEST_F(PachinkoRemovesObstacles, BurstsAtTheFirstStar) {
    h.Game()->FinalCollectBall(nullptr, 1, 50, 50, true);
    EXPECT_EQ(h.Game()->m_NbrStarsCollected, 1);
    EXPECT_TRUE(h.Final()->m_IsExplosed);
}
}  // namespace
