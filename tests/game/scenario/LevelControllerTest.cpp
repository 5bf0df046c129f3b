// The level controller's own rules on the real scene: star goals by cohort,
// the star total, subtractor hits, the earlier play rules of the
// "AB_PreviousVersion_1_6" cohort, the timed interstitial wait and the
// collected-skin keys.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/core/StarManager.h"
#include "game/shop/ShopManager.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

struct GoalCase {
    const char* cohort;
    int goal1, goal2, goal3;
};

class StarGoals : public ::testing::TestWithParam<GoalCase> {};

TEST_P(StarGoals, FollowTheCohort) {
    const GoalCase c = GetParam();
    LevelHarness h;
    LevelHarness::Options o;
    o.beforeStart = [c] { Tavlor::SetPlayerCohort(c.cohort); };
    ASSERT_TRUE(h.Boot(o));
    EXPECT_EQ(h.Game()->m_GoalStar1, c.goal1);
    EXPECT_EQ(h.Game()->m_GoalStar2, c.goal2);
    EXPECT_EQ(h.Game()->m_GoalStar3, c.goal3);
    EXPECT_EQ(h.Final()->ShownText(), "0/" + std::to_string(c.goal1));
}

INSTANTIATE_TEST_SUITE_P(Cohorts, StarGoals,
                         ::testing::Values(GoalCase{"", 50, 125, 200},
                                           GoalCase{"AB_StarsThersholds_Easier1", 40, 105, 170},
                                           GoalCase{"AB_StarsThersholds_Harder1", 50, 175, 300},
                                           GoalCase{"AB_ZoningTheme", 50, 125, 200}));

class LevelControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Boot(options));
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    }
    LevelHarness::Options options;
    LevelHarness h;
};

TEST_F(LevelControllerTest, RewardedVideoTriplesTheLevelsStars) {
    GameManager* gm = h.Game();
    StarManager* stars = StarManager::Instance();
    stars->SetCumulatedStars(5);
    gm->m_NbrStarsCollectedBeforeLevel = 5;
    gm->m_NbrStarsCollected = 2;
    gm->m_extraStarsCollected = 1;
    gm->MultiplyStarsWithRV();
    EXPECT_EQ(stars->CumulatedStars(), 5 + 9);
}

TEST_F(LevelControllerTest, SubtractorHitsReachingTheBallsMadeLoseTheLevel) {
    GameManager* gm = h.Game();
    gm->SubActiveBall(nullptr);  // in the menu nothing can end the level
    EXPECT_EQ(h.General()->State(), GameState::Menu);
    h.General()->StartGame();
    gm->NbActiveBall = 2;
    gm->NbDestroyedBall = 0;
    gm->SubActiveBall(nullptr);
    EXPECT_EQ(h.General()->State(), GameState::Playing);
    gm->SubActiveBall(nullptr);
    EXPECT_EQ(h.General()->State(), GameState::Lose);
    gm->GameWin();  // a second decision is ignored
    EXPECT_EQ(h.General()->State(), GameState::Lose);
}

TEST_F(LevelControllerTest, CollectedSkinIsRememberedUntilTheNextLevel) {
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    const Item* skin = shop->GetDefault(ItemType::Ball);
    ASSERT_NE(skin, nullptr);
    h.Game()->SkinCollected(skin);
    EXPECT_EQ(PlayerPrefs::GetString("Skin_Was_Collected"), "true");
    EXPECT_EQ(PlayerPrefs::GetString("Collected_Skin"), skin->ID);
    // The next level's creation takes it (and clears the flag).
    uint64_t before = h.Game()->GetInstanceID();
    SceneManager::LoadScene("game_01");
    ASSERT_TRUE(h.RunUntil([&] {
        GameManager* gm = LevelHarness::Game();
        return gm && gm->GetInstanceID() != before && gm->m_NbrStep > 0;
    }, 5.f));
    EXPECT_EQ(PlayerPrefs::GetString("Skin_Was_Collected"), "false");
    EXPECT_EQ(PlayerPrefs::GetString("Collected_Skin"), skin->ID);
}

class TimedInterstitial : public LevelControllerTest {
protected:
    TimedInterstitial() {
        options.beforeStart = [] {
            RemoteConfigLoader::GeneralConfig.TimedFS = true;
            RemoteConfigLoader::GeneralConfig.FSDuration = 1.f;
        };
    }
};

// Each pour restarts the timed wait; with no interstitial ever available it
// keeps waiting and shows nothing.
TEST_F(TimedInterstitial, EachPourRestartsTheWait) {
    GameManager* gm = h.Game();
    gm->ReleaseStarted();
    ASSERT_TRUE(gm->waitToShowFS.running());
    auto first = gm->waitToShowFS.lock();
    h.RunSeconds(2.f);
    EXPECT_TRUE(gm->waitToShowFS.running());
    gm->ReleaseStarted();
    EXPECT_TRUE(gm->waitToShowFS.running());
    EXPECT_NE(gm->waitToShowFS.lock(), first);
    EXPECT_TRUE(first->stopped || first->done);
}

class PreviousVersion : public LevelControllerTest {
protected:
    PreviousVersion() { options.beforeStart = [] { Tavlor::SetPlayerCohort("AB_PreviousVersion_1_6"); }; }
};

// The earlier rules: the stop check does not wait for moving balls and goes
// straight to the next step, with no between-steps delay.
TEST_F(PreviousVersion, StopCheckIgnoresMovingBallsAndGoesStraightOn) {
    GameManager* gm = h.Game();
    std::vector<float> collected, next;
    gm->OnBallCollected.Add([&] { collected.push_back(Time::time()); });
    gm->OnNextStep.Add([&] { next.push_back(Time::time()); });
    ASSERT_TRUE(h.PlayAndPourAt(0.f, 0));
    Ref<Ball> drifting;
    ASSERT_TRUE(h.RunUntil([&] {
        for (Ball* b : h.Balls()->Balls)
            if (!b->IsReleasing()) drifting = b;
        return static_cast<bool>(drifting);
    }, 5.f));
    drifting->m_Rigidbody->SetBodyType(RigidbodyType2D::Kinematic);
    drifting->transform()->SetPosition(Vector3(0.f, 30.f, 0.f));
    drifting->m_Rigidbody->SetVelocity(Vector2(0.3f, 0.f));
    ASSERT_TRUE(h.RunUntil([&] { return gm->m_CurrentStep == 1; }, 20.f));
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_NEAR(next[0] - collected.back(), GameManager::kStopDelay, 2.5f * LevelHarness::kStep);
    EXPECT_TRUE(drifting->gameObject()->activeSelf());  // still drifting: it was not waited for
}
}  // namespace
