// The in-game HUD on the real game scene: a score update past two goals
// lights both stars and the level run stores both; the bonus banner by level
// and cohort (shown, then gone for good); the progress bar's refresh; a
// beating slot started twice runs one beat; the coin counter pops once for
// two updates close together; a third goal of 0 leaves the gauge empty.
#include "tests/game/ui/GameView.h"

#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Cohort.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CoreHooks.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/ui/AnimGrabCoinView.h"
#include "game/core/StarManager.h"
#include "game/foundation/UiScaleAnimationView.h"
#include "game/publishing/Tavlor.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/InGameView.h"
#include "game/ui/LevelBanner.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressBarItem.h"
#include "game/ui/ProgressBarItemEnd.h"
#include "game/ui/ProgressBarSlot.h"
#include "game/ui/StartScreen.h"

namespace {
using namespace game_view;

// Drives the HUD's widgets on a booted game scene and checks the texts, images, scales and stored
// values they end up with. The fixture boots one harness per test, and that has to come first,
// because the tests reach the widgets through singletons such as InGameView::Instance(). A test
// then changes a widget by a direct call and steps the harness by frames or seconds, since fills,
// beats and pops run over time. The progress bar and slot tests build their own bar on a separate
// canvas but still rely on the harness for time. The coin flight test stands outside the fixture,
// as it needs a fresh boot for each setting.
struct HudTest : ::testing::Test {
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a scene
    // that did not boot.
    void SetUp() override { ASSERT_TRUE(Boot(h, 5)); }
    // The cohort is static state that outlives the harness; resetting it here also covers a test
    // that an ASSERT ended early.
    void TearDown() override { Tavlor::SetPlayerCohort(""); }
    // Once the first cup holds its balls, as a player would.
    bool Play() {
        // Both must hold: the first step reached and the play button ready to take a press. On a
        // timeout it returns false, for the caller to assert on.
        if (!h.RunUntil([this] { return h.Game()->m_CurrentStep == 0 && UIDriver::IsReady(StartScreen::kPlayPath); }, 10.f)) return false;
        if (!h.PressPlay()) return false;
        h.Release();
        return true;
    }
    LevelHarness h;
};

TEST_F(HudTest, OneScoreUpdatePastTwoGoalsLightsBothStarsAndStoresBoth) {
    ASSERT_TRUE(Play());
    InGameView* hud = InGameView::Instance();
    ASSERT_NE(hud, nullptr);
    // Taken as a baseline, so the check on the stored total holds whatever was collected earlier.
    const int before = StarManager::Instance()->CumulatedStars();
    // One call takes the score from below the first goal to 130, past the second and short of the
    // third at 200, so a HUD that lit one star per update would fail.
    h.Game()->FinalCollectBall(nullptr, 0, 130, 130, true);
    h.Frames(2);
    EXPECT_EQ(hud->ShownScore(), 130);
    EXPECT_EQ(hud->m_TextScore->text, "130");
    EXPECT_EQ(hud->m_NbrStarCompleted, 2);
    EXPECT_EQ(hud->m_ImageStar[0]->themeType, "StarOn");
    EXPECT_EQ(hud->m_ImageStar[1]->themeType, "StarOn");
    EXPECT_EQ(hud->m_ImageStar[2]->themeType, "StarOff");
    EXPECT_EQ(h.Game()->m_NbrStarsCollected, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("cumulatedstars", 0), before + 2);
    h.RunSeconds(0.3f);
    // The gauge measures against the third goal: 130 of 200 is 0.65, read after 0.3 s so the fill
    // has time to get there.
    EXPECT_NEAR(hud->m_JaugeRemplissage->fillAmount, 130.f / 200.f, 1e-4f);
}

TEST_F(HudTest, ABonusBannerShowsForLevel6OnlyInTheBonusCohortAndThenGoesForGood) {
    struct Case {
        const char* cohort;
        int level;
        bool banner;
    };
    InGameView* hud = InGameView::Instance();
    LevelBanner* banner = hud->m_LevelBanner;
    // Only cohort and level 6 together give a banner: level 6 without the cohort, levels 1 and 7
    // with it, and another cohort at 11 must not. The cases share one HUD, so each starts from
    // what the last left behind.
    for (const Case c : {Case{Cohort::AB_BonusLevelProgress, 6, true}, Case{"", 6, false}, Case{Cohort::AB_BonusLevelProgress, 1, false},
                         Case{Cohort::AB_BonusLevelProgress, 7, false}, Case{"AB_Other", 11, false}}) {
        Tavlor::SetPlayerCohort(c.cohort);
        hud->UpdateAffichageLevel(c.level);
        h.Frames(30);
        EXPECT_EQ(hud->m_TextLevel1->text, "Level " + std::to_string(c.level));
        EXPECT_EQ(banner->IsShown(), c.banner) << c.cohort << " level " << c.level;
        if (c.banner) {
            EXPECT_EQ(banner->m_Title->text, "BONUS LEVEL");
        }
        // Shown, held, then hidden once; it does not play again by itself.
        h.RunSeconds(3.f);
        EXPECT_FALSE(banner->IsShown()) << c.cohort << " level " << c.level;
        EXPECT_FALSE(banner->m_Animation->IsPlaying());
        h.RunSeconds(1.f);
        EXPECT_FALSE(banner->m_Animation->IsPlaying());
    }
}

// Holds plain pointers and destroys nothing: the bar's objects outlive this struct unless the test
// destroys their canvas.
struct Bar {
    ProgressBar* bar = nullptr;
    explicit Bar(int items) {
        ::Canvas* canvas = UIBuilder::Canvas("BarTest", 0);
        bar = ProgressBar::Create(canvas->transform());
        bar->Awake();
        bar->Init(items);
    }
    // Does no range check; i must be below the item count given to the constructor.
    ProgressBarItem* at(int i) const { return bar->m_Items[static_cast<size_t>(i)]; }
};

TEST_F(HudTest, ProgressBarRefreshFillsTheCurrentItemThenTheNextOneWaits) {
    struct Case {
        int current;
        std::vector<ItemState> during, after;
    };
    using S = ItemState;
    // With item 2 current, item 3 turns to waiting once the fill is done. Item 4 is the last, so
    // nothing follows it and both lists are equal. The current item stays Filling even when its
    // line is full.
    for (const Case& c : {Case{2, {S::Filled, S::Filled, S::Filling, S::Empty, S::Empty}, {S::Filled, S::Filled, S::Filling, S::WaitingToFill, S::Empty}},
                          Case{4, {S::Filled, S::Filled, S::Filled, S::Filled, S::Filling}, {S::Filled, S::Filled, S::Filled, S::Filled, S::Filling}}}) {
        Bar b(5);
        ASSERT_EQ(b.bar->m_Items.size(), 5u);
        EXPECT_EQ(b.at(4)->gameObject()->name(), "step_4");
        // The static_cast to ProgressBarItemEnd further down relies on this check.
        ASSERT_NE(dynamic_cast<ProgressBarItemEnd*>(b.at(4)), nullptr);
        b.bar->Refresh(c.current);
        h.Frames(2);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(b.at(i)->State(), c.during[static_cast<size_t>(i)]) << "current " << c.current << " item " << i;
        ProgressBarItem* filling = b.at(c.current);
        EXPECT_LT(filling->m_ProgressLine->fillAmount, 0.1f);
        EXPECT_FALSE(filling->m_SlotRight->m_SlotForeground->gameObject()->activeSelf());
        h.RunSeconds(1.05f);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(b.at(i)->State(), c.after[static_cast<size_t>(i)]) << "current " << c.current << " item " << i;
        EXPECT_FLOAT_EQ(filling->m_ProgressLine->fillAmount, 1.f);
        EXPECT_TRUE(filling->m_SlotRight->m_SlotForeground->gameObject()->activeSelf());
        // The beat marks where the player goes next: the left slot of the following item, or the
        // last item's own right slot when none follows.
        if (c.current + 1 < 5) {
            EXPECT_TRUE(b.at(c.current + 1)->m_SlotLeft->IsBeating());
            EXPECT_FALSE(filling->m_SlotRight->IsBeating());
        } else {
            EXPECT_TRUE(filling->m_SlotRight->IsBeating()) << "the end's star beats once full";
            EXPECT_FLOAT_EQ(static_cast<ProgressBarItemEnd*>(filling)->m_SlotStar->transform()->localScale().x, 0.7f);
        }
        // The root is the canvas, so the whole bar goes before the next case builds another under
        // the same name.
        Object::Destroy(b.bar->transform()->root()->gameObject());
        h.Frames(1);
    }
}

TEST_F(HudTest, ABeatStartedTwiceIsOneBeatThatStopsWhereItIs) {
    Bar b(2);
    ProgressBarSlot* slot = b.at(0)->m_SlotLeft;
    slot->SetBeatScaleLoop(true);
    h.RunSeconds(0.2f);
    // Comes 0.2 s into the first beat. If it added a second tween instead of keeping to one, the
    // single stop below could leave the other running.
    slot->SetBeatScaleLoop(true);
    h.RunSeconds(0.3f);
    slot->SetBeatScaleLoop(false);
    const Vector3 stopped = slot->transform()->localScale();
    EXPECT_GT(stopped.x, 1.f);
    h.RunSeconds(1.f);
    EXPECT_FALSE(Tweens::IsTweening(slot->transform())) << "no earlier beat runs on";
    // Exact equality is meant: stopping keeps the scale reached, with no return to 1 and no drift
    // during the second that follows.
    EXPECT_EQ(slot->transform()->localScale().x, stopped.x);
}

TEST_F(HudTest, TheCoinCounterPopsOnceForTwoUpdatesWithinATenthOfASecond) {
    CurrencyView* coins = InGameView::Instance()->m_CurrencyView;
    ASSERT_NE(coins, nullptr);
    coins->UpdateValue(5);
    // No frame has run since the update, so the pop must set the 1.2 scale at once.
    EXPECT_FLOAT_EQ(coins->_root->localScale().x, coins->_scale.x * 1.2f);
    h.Frames(3);
    coins->UpdateValue(6);
    EXPECT_EQ(coins->_value->text, "6");
    // A second pop would have started again from 1.2 and still be running.
    h.Frames(5);
    EXPECT_FLOAT_EQ(coins->_root->localScale().x, coins->_scale.x);
    coins->UpdateValue(7);
    EXPECT_FLOAT_EQ(coins->_root->localScale().x, coins->_scale.x * 1.2f) << "a later update pops again";
}

TEST_F(HudTest, AThirdGoalOfZeroLeavesTheGaugeEmpty) {
    InGameView* hud = InGameView::Instance();
    // The fill is score over third goal, so 40 over 0 must be caught before it reaches the gauge
    // as infinity or NaN.
    h.Game()->m_GoalStar3 = 0;
    hud->UpdateAffichageScore(40);
    h.RunSeconds(0.3f);
    EXPECT_EQ(hud->m_JaugeRemplissage->fillAmount, 0.f);
    EXPECT_FALSE(std::isnan(hud->m_JaugeRemplissage->fillAmount));
}

}  // namespace

namespace {
// With the coin feature on, a final slot's coin flies from the slot to the
// counter and is gone once it has arrived; with it off nothing flies.
TEST(HudCoinsTest, AFinalSlotsCoinFliesToTheCounterOnlyWhileTheCounterIsShown) {
    for (bool coins : {false, true}) {
        LevelHarness h;
        ASSERT_TRUE(Boot(h, 5, [coins] { RemoteConfigLoader::CurrencyConfig.IsEnabled = coins; }));
        h.RunSeconds(0.5f);
        // The hook must be set in both runs, so the run with coins off proves that calling it adds
        // nothing.
        ASSERT_TRUE(CoreHooks::FlyCoin);
        AnimGrabCoinView* view = AnimGrabCoinView::Instance();
        ASSERT_NE(view, nullptr);
        const int before = view->transform()->childCount();
        CoreHooks::FlyCoin(h.Game(), h.Final()->transform()->position());
        h.Frames(2);
        EXPECT_EQ(view->transform()->childCount(), before + (coins ? 1 : 0)) << (coins ? "coins on" : "coins off");
        if (coins) {
            // Children already there keep indexes 0 to before - 1, so the new coin sits at index
            // before.
            Transform* coin = view->transform()->GetChild(before);
            const Vector3 goal = InGameView::Instance()->m_CurrencyView->_root->position();
            const float start = (coin->position() - goal).magnitude();
            EXPECT_GT(start, 200.f) << "it starts at the slot, far from the counter";
            h.Frames(56);  // 58 of its 60 frames
            EXPECT_LT((coin->position() - goal).magnitude(), 0.05f * start) << "it ends at the counter";
        }
        h.RunSeconds(0.3f);
        EXPECT_EQ(view->transform()->childCount(), before);
    }
}
}  // namespace
