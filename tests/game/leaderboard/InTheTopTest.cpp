// The top-players overlay: armed at the third star, shown strictly above the
// threshold, the gauge's number and needle, the event once, hidden after the
// level ends.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GeneralManager.h"
#include "game/leaderboard/InTheTopManager.h"
#include "game/leaderboard/InTheTopView.h"
#include "game/publishing/Tavlor.h"

namespace {
// Builds the overlay from bare objects with round numbers: best score 1000 and margin 50. The
// manager reads the score through a callback into m_Score, so a test changes the score by
// assigning that field and running a few frames.
class InTheTopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        Debug::SetLevel(LogLevel::Warning);
        m_General = GameObject::Create("GeneralManager")->AddComponent<GeneralManager>();
        m_View = InTheTopView::Create();
        // NeedleShare has these two angles written into its formula, so both must change together.
        m_View->m_RotationMinMax = {75.f, -75.f};
        m_Manager = GameObject::Create("InTheTopManager")->AddComponent<InTheTopManager>();
        m_Manager->m_BestScore = 1000.f;
        m_Manager->m_SeuilScore = 50.f;
        // The callback holds this fixture, and TearDown resets the engine while the fixture still
        // exists.
        m_Manager->m_Score = [this] { return m_Score; };
    }
    void TearDown() override {
        Engine::Reset();
        Tavlor::Reset();
    }
    // Turns the needle's angle into a share of the gauge, 0 at 75 degrees and 1 at -75. Angles
    // above 180 are first brought back to negative ones: 330 becomes -30, and (-30 - 75) / -150
    // gives 0.7.
    float NeedleShare() const {
        float z = m_View->m_FlecheTransform->localEulerAngles().z;
        if (z > 180.f) z -= 360.f;
        return (z - 75.f) / (-150.f);
    }
    GeneralManager* m_General = nullptr;
    InTheTopView* m_View = nullptr;
    InTheTopManager* m_Manager = nullptr;
    int m_Score = 0;
};
}  // namespace

TEST_F(InTheTopTest, ShowsOnlyStrictlyAboveTheThresholdOnceArmed) {
    m_Score = 400;
    Engine::RunHeadless(3);
    EXPECT_FALSE(m_View->IsShown()) << "not armed before the third star";
    // Arms the overlay with 200 as the third goal, so with the margin of 50 the limit is 250.
    m_Manager->Show(200);
    m_Score = 250;  // exactly the third goal plus the margin
    Engine::RunHeadless(3);
    EXPECT_FALSE(m_View->IsShown());
    m_Score = 251;
    Engine::RunHeadless(3);
    EXPECT_TRUE(m_View->IsShown());
    EXPECT_EQ(m_View->m_Text->text, "TOP " + std::to_string(InTheTopView::NumberFor(InTheTopManager::CoefFor(251, 1000))) + "%");
}

TEST_F(InTheTopTest, TheGaugeRunsFrom30AtFortyPercentTo99AtTheEnd) {
    struct Case {
        float coef;
        int number;
        // Between 0.05 and 1 both readings are linear, and outside that they stay at the ends. For
        // 0.525, halfway, the needle is at 0.4 + 0.6 / 2 = 0.7 and the number is 30 + 69 / 2 =
        // 64.5, cut to 64.
        float needle;
    } cases[] = {{0.f, 30, 0.4f}, {0.05f, 30, 0.4f}, {0.525f, 64, 0.7f}, {1.f, 99, 1.f}, {1.4f, 99, 1.f}};
    for (const Case& c : cases) {
        m_View->UpdateJauge(c.coef);
        EXPECT_EQ(m_View->m_Text->text, "TOP " + std::to_string(c.number) + "%") << c.coef;
        EXPECT_NEAR(NeedleShare(), c.needle, 1e-4f) << c.coef;
    }
    // The cubic ease-out: half the best score is already 7/8 of the gauge.
    EXPECT_FLOAT_EQ(InTheTopManager::CoefFor(500, 1000), 0.875f);
    EXPECT_FLOAT_EQ(InTheTopManager::CoefFor(1000, 1000), 1.f);
}

TEST_F(InTheTopTest, TheBestScoreIsReportedOnceAndTheOldCohortNeverArms) {
    LogCapture log;
    m_Manager->Show(200);
    // Above the best score of 1000 for ten frames in a row, so an event sent per frame would be
    // counted more than once.
    m_Score = 1200;
    Engine::RunHeadless(10);
    EXPECT_EQ(log.Count("\"MaxInTheTopReached\""), 1);
    EXPECT_TRUE(m_Manager->m_MaxReached);

    Tavlor::SetPlayerCohort("AB_PreviousVersion_1_6");
    // A fresh manager is needed, as the first one is already armed from the call above.
    auto* old = GameObject::Create("Old")->AddComponent<InTheTopManager>();
    old->Show(200);
    EXPECT_FALSE(old->m_IsInit);
}

TEST_F(InTheTopTest, HidesOneSecondAfterALoss) {
    m_Manager->Show(200);
    m_Score = 600;
    Engine::RunHeadless(3);
    ASSERT_TRUE(m_View->IsShown());
    m_General->OnGameLose.Invoke();
    // At 60 frames a second, 55 frames are just under a second and the ten after them go just past
    // it.
    Engine::RunHeadless(55);
    EXPECT_TRUE(m_View->IsShown());
    Engine::RunHeadless(10);
    EXPECT_FALSE(m_View->IsShown());
}
