// The pit stop on the real scene, real physics and the real pool: a free pit
// stop on the first step takes the balls poured along the right wall through
// its pipe, its x10 gate and its star pick-ups, and the step waits for the
// last ball to leave the pipe.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelHarness.h"
#include "engine/core/World.h"
#include "game/core/StarManager.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/gameplay/obstacles/PitStopController.h"
#include "game/gameplay/obstacles/PitStopStarCollectible.h"
#include "game/gameplay/obstacles/PitStopStartPoint.h"
#include "engine/ui/UIDriver.h"

class PitStopTest : public ::testing::Test {
protected:
    LevelHarness h;
};

TEST_F(PitStopTest, AFreePitStopTakesBallsThroughItsGateAndStarsAndHoldsTheStep) {
    LevelHarness::Options options;
    options.seed = 7;
    options.beforeStart = [] {
        ObstacleTemplates::Register();
        PitStopConfig& pit = RemoteConfigLoader::PitStopConfig;
        pit.Enabled = true;
        pit.Free = true;
        pit.ShowOnFirst = true;
        pit.ShowOnSecond = false;
    };
    ASSERT_TRUE(h.Boot(options));
    std::vector<PitStopController*> pits = FindObjectsOfType<PitStopController>();
    ASSERT_EQ(pits.size(), 1u);
    PitStopController* pit = pits.front();
    // Step 0 begins when the first balls are in cup 0.
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep >= 0; }, 10.f));
    ASSERT_NE(pit->_multiplier, nullptr);
    EXPECT_EQ(pit->_multiplier->m_operator, 10);
    EXPECT_EQ(pit->_multiplier->ShownText(), "X10");
    for (PitStopStarCollectible* star : pit->_stars) EXPECT_EQ(star->StarAmount, 2);
    // Free: shown open, without the video badge.
    EXPECT_TRUE(pit->_pipeStartArea.front()->activeSelf());
    EXPECT_FALSE(pit->_pipeUnavailable.front()->activeSelf());
    EXPECT_FALSE(pit->_videoBadge->activeSelf());

    int copies = 0;
    auto keep = pit->_multiplier->m_OnBallCreated;
    pit->_multiplier->m_OnBallCreated = [&copies, keep](Ball* b) {
        ++copies;
        if (keep) keep(b);
    };
    const int starsBefore = StarManager::Instance()->CumulatedStars();
    int mostInPipe = 0;
    std::vector<int> inPipeAtNextStep;
    h.Game()->OnNextStep.Add([&] { inPipeAtNextStep.push_back(PitStopController::BallsInPipes()); });

    // Pour at the right bound: the stream falls along the right wall.
    ASSERT_TRUE(h.PressPlay());
    h.DragTo(h.Player()->m_PosX_MinMax.y, 10);
    const bool stepOver = h.RunUntil([&] {
        mostInPipe = std::max(mostInPipe, PitStopController::BallsInPipes());
        return h.Game()->m_CurrentStep >= 1;
    }, 60.f);
    h.Release();
    ASSERT_TRUE(stepOver) << "step 0 never ended";

    EXPECT_TRUE(pit->_startPoint->addShown);
    EXPECT_EQ(PlayerPrefs::GetString("Used_PitStop"), "true");
    EXPECT_GT(mostInPipe, 0);
    EXPECT_GT(copies, 0) << "no ball went through the pipe's x10 gate";
    int collected = 0;
    for (PitStopStarCollectible* star : pit->_stars) collected += star->Collected() ? star->StarAmount : 0;
    EXPECT_GT(collected, 0) << "no star pick-up was reached";
    EXPECT_EQ(h.Game()->m_extraStarsCollected, collected);
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), starsBefore + collected);
    // The step ended only once the pipe was empty, every ball of the pipe
    // (three poured, thirty made by its gate) in the next cup.
    ASSERT_EQ(inPipeAtNextStep.size(), 1u);
    EXPECT_EQ(inPipeAtNextStep.front(), 0);
    EXPECT_GE(h.Cup(1)->NbBallInside, 33);
}

// Closed (no advert, not free): the balls fall by, the lock shows until the
// first of them passes, then the signs go.
TEST_F(PitStopTest, WithoutAdvertOrFreeItStaysClosed) {
    LevelHarness::Options options;
    options.seed = 7;
    options.beforeStart = [] {
        ObstacleTemplates::Register();
        RemoteConfigLoader::PitStopConfig.Enabled = true;
        RemoteConfigLoader::PitStopConfig.Free = false;
    };
    ASSERT_TRUE(h.Boot(options));
    PitStopController* pit = FindObjectOfType<PitStopController>();
    ASSERT_NE(pit, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep >= 0; }, 10.f));
    EXPECT_FALSE(pit->_pipeStartArea.front()->activeSelf());
    EXPECT_TRUE(pit->_pipeUnavailable.front()->activeSelf());
    ASSERT_TRUE(h.PressPlay());
    h.DragTo(h.Player()->m_PosX_MinMax.y, 10);
    int mostInPipe = 0;
    h.RunUntil([&] {
        mostInPipe = std::max(mostInPipe, PitStopController::BallsInPipes());
        return h.Game()->m_CurrentStep >= 1;
    }, 60.f);
    h.Release();
    EXPECT_FALSE(pit->_startPoint->addShown);
    EXPECT_EQ(mostInPipe, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Used_PitStop"));
    EXPECT_TRUE(pit->Ignored);
    EXPECT_FALSE(pit->_pipeUnavailable.front()->activeSelf());
}

// With test adverts and the video way: the first ball at the mouth asks for
// the video; watched, the pit stop opens and takes that ball if it is still
// falling; skipped, the pit stop stays closed and takes none.
TEST_F(PitStopTest, TheVideoOpensItAndASkippedVideoLeavesItClosed) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        LevelHarness::Options options;
        options.seed = 7;
        options.beforeStart = [] {
            ObstacleTemplates::Register();
            PitStopConfig& pit = RemoteConfigLoader::PitStopConfig;
            pit.Enabled = true;
            pit.Free = false;
            pit.UseRV = true;
            pit.UseFS = false;
            PublisherSettings s = Tavlor::Settings();
            s.TestAds = true;
            s.TestAdSeconds = 0.5f;
            Tavlor::SetSettings(s);
        };
        ASSERT_TRUE(h.Boot(options));
        PitStopController* pit = FindObjectOfType<PitStopController>();
        ASSERT_NE(pit, nullptr);
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep >= 0; }, 10.f));
        EXPECT_TRUE(pit->_videoBadge->activeSelf()) << "opening it needs a video";
        ASSERT_TRUE(h.PressPlay());
        h.DragTo(h.Player()->m_PosX_MinMax.y, 10);
        ASSERT_TRUE(h.RunUntil([&] { return pit->_startPoint->IsAdPending(); }, 10.f));
        EXPECT_FALSE(pit->_startPoint->addShown);
        std::string why;
        if (skip) {
            h.Release();  // the pour runs on; the finger is free for the advert
            h.Frames(1);  // laid out
            ASSERT_TRUE(UIDriver::WaitUntilReady("TestAdvert/Panel/Skip", 1.f, &why)) << why;
            ASSERT_TRUE(UIDriver::Tap("TestAdvert/Panel/Skip", &why)) << why;
            ASSERT_TRUE(h.RunUntil([&] { return !pit->_startPoint->IsAdPending(); }, 1.f));
            // Closed, and the ball that asked was not taken; the next ball at
            // the mouth may ask again.
            EXPECT_FALSE(pit->_startPoint->addShown);
            EXPECT_EQ(PitStopController::BallsInPipes(), 0);
            EXPECT_FALSE(PlayerPrefs::HasKey("Used_PitStop"));
            h.Shutdown();
            continue;
        }
        int mostInPipe = 0;
        h.RunUntil([&] {
            mostInPipe = std::max(mostInPipe, PitStopController::BallsInPipes());
            return h.Game()->m_CurrentStep >= 1;
        }, 60.f);
        h.Release();
        EXPECT_TRUE(pit->_startPoint->addShown);
        EXPECT_GT(mostInPipe, 0);
        EXPECT_EQ(PlayerPrefs::GetString("Used_PitStop"), "true");
        h.Shutdown();
    }
}
