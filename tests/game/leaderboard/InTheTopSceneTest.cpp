// The top-players overlay in the real game scene: the level controller arms
// it at the third star, and it hides a second after the level ends.
#include <gtest/gtest.h>

#include "game/leaderboard/InTheTopManager.h"
#include "game/leaderboard/InTheTopView.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/leaderboard/LeaderboardSetup.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {
// One run of the scene: the cohort the player is put in, and whether the overlay is expected to
// arm for it.
struct Case {
    const char* cohort;
    bool armed;
};
class InTheTopScene : public ::testing::TestWithParam<Case> {};
}  // namespace

TEST_P(InTheTopScene, ArmedAtTheThirdStarUnlessTheOldCohort) {
    const Case c = GetParam();
    LevelHarness h;
    LevelHarness::Options o;
    // The cohort is set in this hook so that it is in place before the scene starts. The case is
    // captured by value, so the callback doesn't depend on the local variable.
    o.beforeStart = [c] {
        Tavlor::SetPlayerCohort(c.cohort);
        LeaderboardConfig::Shared();
        LeaderboardSetup::Register();
    };
    ASSERT_TRUE(h.Boot(o));
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    InTheTopManager* top = InTheTopManager::Instance();
    InTheTopView* view = InTheTopView::Instance();
    ASSERT_TRUE(top && view);
    const int goal3 = h.Game()->m_GoalStar3;
    h.Game()->UpdateStarsCollected(h.Game()->m_GoalStar2);  // two stars
    EXPECT_FALSE(top->m_IsInit);
    h.Game()->UpdateStarsCollected(goal3);  // the third
    EXPECT_EQ(top->m_IsInit, c.armed);
    // One point over the limit, because the overlay shows only strictly above goal plus margin.
    // With a goal of 200 and a margin of 50 the score would be 251.
    GameManager::Score = goal3 + static_cast<int>(top->m_SeuilScore) + 1;
    h.Frames(3);
    EXPECT_EQ(view->IsShown(), c.armed);
    if (!c.armed) return;
    h.General()->GameWin();
    // The two waits, 0.9 s and then 0.2 s, bracket the one-second delay: still shown before it,
    // hidden at 1.1 s.
    h.RunSeconds(0.9f);
    EXPECT_TRUE(view->IsShown());
    h.RunSeconds(0.2f);
    EXPECT_FALSE(view->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Cohorts, InTheTopScene,
                         ::testing::Values(Case{"", true}, Case{"AB_PreviousVersion_1_6", false}));
