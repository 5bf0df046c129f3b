// The fever ending and the pachinko ending on the real scene: the fever's
// thresholds across levels, the fever firing once while a level is poured
// (time scale 3 until the next step), and the pachinko bucket holding its
// first goal before it opens onto the slots.
#include <gtest/gtest.h>

#include <fstream>

#include "game/gameplay/EndingsConfig.h"
#include "game/gameplay/FeverEndingManager.h"
#include "game/gameplay/obstacles/MultiplierBucket.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/publishing/AnalyticsManager.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

class EndingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        h.Shutdown();
        EndingsConfig::SetPath("");
    }
    // Boots with an endings file of these fever thresholds (or this text).
    void BootWithFever(const std::string& text, std::function<void()> before = {}) {
        m_Path = std::filesystem::temp_directory_path() / ("cupfall-endings-" + std::to_string(::getpid()) + ".json");
        std::ofstream(m_Path) << text;
        EndingsConfig::SetPath(m_Path.string());
        LevelHarness::Options options;
        options.beforeStart = [before] {
            ObstacleTemplates::Register();
            if (before) before();
        };
        ASSERT_TRUE(h.Boot(options));
    }
    static std::string Fever(int show, int first, int later) {
        return "{\"Fever\": {\"m_SeuilApparition\": " + std::to_string(show) + ", \"m_FirstSeuilActivate\": " +
               std::to_string(first) + ", \"m_SeuilActivate\": " + std::to_string(later) +
               "}, \"Pachinko\": {\"SlotMultipliers\": [3, 1, 3]}}";
    }
    void NextLevel() {
        const uint64_t before = h.Game()->GetInstanceID();
        SceneManager::LoadScene(GameScenes::GameScene);
        ASSERT_TRUE(h.RunUntil([&] {
            GameManager* gm = LevelHarness::Game();
            return gm && gm->GetInstanceID() != before && gm->m_NbrStep > 0;
        }, 5.f));
    }

    std::filesystem::path m_Path;
    LevelHarness h;
};

// The first fever ever fills at m_FirstSeuilActivate; once the key is
// stored, every later level uses m_SeuilActivate. A file whose thresholds
// are no span is refused, and there is no fever.
TEST_F(EndingsTest, ThresholdsAcrossLevels) {
    BootWithFever(Fever(20, 30, 45));
    FeverEndingManager* fever = FeverEndingManager::Instance();
    ASSERT_NE(fever, nullptr);
    EXPECT_TRUE(fever->m_CanShow);
    EXPECT_EQ(fever->m_SeuilActivate, 30) << "never used yet";
    NextLevel();
    EXPECT_EQ(FeverEndingManager::Instance()->m_SeuilActivate, 30) << "still never used";
    PlayerPrefs::SetInt(FeverEndingManager::kUsedKey, 1);
    NextLevel();
    EXPECT_EQ(FeverEndingManager::Instance()->m_SeuilActivate, 45);
    EXPECT_TRUE(FeverEndingManager::Instance()->m_CanShow);
    h.Shutdown();

    for (const std::string& bad : {Fever(20, 20, 45), Fever(20, 30, 10), Fever(0, 30, 45)}) {
        BootWithFever(bad);
        EXPECT_FALSE(FeverEndingManager::Instance()->m_CanShow) << bad;
        h.Shutdown();
    }
    BootWithFever(Fever(20, 30, 45), [] { RemoteConfigLoader::VeskoTests.FeverEnding = false; });
    EXPECT_FALSE(FeverEndingManager::Instance()->m_CanShow) << "the launch switch turns it off";
}

// Poured through: the gauge shows, the fever fires at its threshold with
// time scale 3 and the stored key, the next step is back at 1, and no later
// step of the level fires again.
TEST_F(EndingsTest, FeverRunsTheRestOfTheStepThreeTimesFasterOnce) {
    BootWithFever(Fever(3, 6, 6));
    FeverEndingManager* fever = FeverEndingManager::Instance();
    int shows = 0, fevers = 0, feverStep = -1;
    fever->OnShowGauge.Add(fever, [&] { ++shows; });
    fever->OnGaugeFeverOn.Add(fever, [&] {
        ++fevers;
        feverStep = h.Game()->m_CurrentStep;
        EXPECT_FLOAT_EQ(Time::timeScale(), 3.f);
    });
    GameManager* gm = h.Game();
    ASSERT_TRUE(h.RunUntil([&] { return gm->m_CurrentStep >= 0; }, 10.f));
    ASSERT_TRUE(h.PlayAndPourAt(0.f, 0));
    bool backToOne = false;
    for (int k = 1; k < gm->m_NbrStep && h.Playing(); ++k) {
        ASSERT_TRUE(h.RunUntil([&] { return !h.Playing() || gm->m_CurrentStep >= k; }, 60.f));
        if (fevers == 1 && feverStep == k - 1) {
            backToOne = Time::timeScale() == 1.f;
            EXPECT_FALSE(fever->FxCreated) << "the effect goes with the step";
        }
        if (k == gm->m_NbrStep - 1 || !h.Playing()) break;
        ASSERT_TRUE(h.RunUntil([&] { return h.Player()->m_CanMove; }, 5.f));
        h.PourAt(h.CupX(), 0);
    }
    h.RunUntil([&] { return !h.Playing(); }, 60.f);
    ASSERT_EQ(fevers, 1) << "steps " << h.Game()->m_NbrStep;
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(backToOne) << "fever in step " << feverStep;
    EXPECT_EQ(PlayerPrefs::GetInt(FeverEndingManager::kUsedKey, 0), 1);
}

// The pachinko bucket holds every ball of its first goal (its floor goes
// down as it fills), then opens onto slots across the pin field that count
// each ball by their multiplier; a won level reports the pachinko ending.
TEST_F(EndingsTest, PachinkoBucketHoldsItsFirstGoalThenTheSlotsCount) {
    BootWithFever(Fever(20, 30, 45), [] { RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = true; });
    FinalBallBucket* bucket = h.Final();
    ASSERT_TRUE(bucket && bucket->IsPachinko);
    std::vector<int> multipliers;
    std::vector<MultiplierBucket*> slots = FindObjectsOfType<MultiplierBucket>();
    std::sort(slots.begin(), slots.end(),
              [](auto* a, auto* b) { return a->transform()->position().x < b->transform()->position().x; });
    for (MultiplierBucket* s : slots) multipliers.push_back(s->Multiplier);
    EXPECT_EQ(multipliers, (std::vector<int>{3, 1, 3}));
    ASSERT_NE(AnalyticsManager::EndingType, nullptr);
    EXPECT_EQ(AnalyticsManager::EndingType(), "Pachinko");

    h.General()->StartGame();
    h.Frames(1);
    h.Game()->NbActiveBall = 100000;
    const int goal = h.Game()->m_GoalStar1;
    const Vector3 mouth = bucket->transform()->position();
    for (int i = 0; i < goal; ++i) {
        Ball* b = h.Balls()->m_Pool->CreatePoolable(mouth + Vector3(0.6f * static_cast<float>(i % 3 - 1), 1.f + 0.9f * static_cast<float>(i / 3), 0.f));
        b->Reset();
    }
    ASSERT_TRUE(h.RunUntil([&] { return bucket->PachinkoStarted; }, 20.f)) << bucket->NbBallInside << " of " << goal << " balls inside";
    EXPECT_EQ(bucket->NbBallInside, goal);
    ASSERT_TRUE(h.RunUntil([&] { return bucket->NbBallInsideBuffer >= goal + goal; }, 30.f))
        << "slots counted " << bucket->NbBallInsideBuffer - goal;
}

}  // namespace
