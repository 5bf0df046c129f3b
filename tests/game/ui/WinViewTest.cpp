// The win screen on the real game scene and store: what it says, that it
// advances the stored level once, that its stars light and fly to the
// counter on game time, that only its continue button comes after the
// sequence (no advert, no prompt), the leaderboard layout, and the arc
// layout's placements.
#include "tests/game/ui/GameView.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/core/Progression.h"
#include "game/core/StarManager.h"
#include "game/leaderboard/LeaderboardManager.h"
#include "game/leaderboard/LeaderboardSetup.h"
#include "game/ui/CircularLayout.h"
#include "game/ui/LevelSlotJaugeWorld.h"
#include "game/ui/LevelView.h"
#include "game/ui/WinView.h"

namespace {
using namespace game_view;

// Boots the game at level 4 with 5 stars owned, wins it with `stars` stars
// and a final count of 137, and runs until the win screen shows.
WinView* WinLevel(LevelHarness& h, int stars, bool leaderboard = false, float timeScale = 1.f) {
    if (!Boot(h, 1, [leaderboard] {
            if (leaderboard) LeaderboardSetup::Register();
        }))
        return nullptr;
    Progression::SetLevel(4);
    StarManager::Instance()->SetCumulatedStars(5);
    if (!h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f) || !h.PressPlay()) return nullptr;
    h.Release();
    GameManager* game = h.Game();
    game->m_NbrStarsCollectedBeforeLevel = 5;
    game->m_NbrStarsCollected = stars;
    game->m_ScoreBuffer = 130;
    game->BallsReduced = 7;
    game->GameWin();
    Time::SetTimeScale(timeScale);
    WinView* view = WinView::Instance();
    if (!view || !h.RunUntil([&] { return view->IsShown(); }, 3.f)) return nullptr;
    return view;
}

// Real seconds from now until the sequence ends (-1 when it does not within `limit`).
float SecondsUntilDone(LevelHarness& h, WinView* view, float limit = 20.f) {
    const float start = Time::unscaledTime();
    if (!h.RunUntil([&] { return view->IsSequenceDone(); }, limit)) return -1.f;
    return Time::unscaledTime() - start;
}

class WinViewStars : public ::testing::TestWithParam<int> {};

TEST_P(WinViewStars, ShowsTheLevelAndFliesEachStarThenOnlyTheContinueButton) {
    const int stars = GetParam();
    LevelHarness h;
    WinView* view = WinLevel(h, stars);
    ASSERT_NE(view, nullptr);
    const LevelResult& result = h.General()->LastResult();
    EXPECT_FALSE(view->UsesLeaderboard()) << "no leaderboard in this scene: the normal layout";
    EXPECT_EQ(view->m_TextLevel->text, "Level 4");
    EXPECT_EQ(view->m_TextScore->text, std::to_string(result.score));
    EXPECT_EQ(view->m_TextBestScore->text, "Best " + std::to_string(result.bestScore));
    EXPECT_EQ(view->m_TextStars->text, "5");
    EXPECT_EQ(Progression::Level(), 5) << "showing the screen advances the stored level";
    EXPECT_FALSE(view->m_ButtonContinue->activeSelf());
    // Shown a second time (a second ask of the menu flow): nothing changes.
    view->Show();
    EXPECT_EQ(Progression::Level(), 5);

    // The first star leaves after 1 s of game time.
    h.RunSeconds(WinView::kFirstWait + 0.05f);
    EXPECT_EQ(view->FlyingStars(), stars > 0 ? 1 : 0);
    ASSERT_GE(SecondsUntilDone(h, view), 0.f);
    h.RunSeconds(WinView::kFlightTime + 0.1f);
    EXPECT_EQ(view->FlyingStars(), 0);
    EXPECT_EQ(view->m_TextStars->text, std::to_string(5 + stars)) << "the counter ends on the stars owned";
    // The earned marks take the lit look of the counter's star.
    const Color lit = view->transform()->Find("Frame/Card/Column/Counter/StarIcon")->gameObject()->GetComponent<Image>()->color;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->m_Stars[i]->color == lit, i < stars) << "mark " << i;
    // This level set the best score: the badge is up.
    EXPECT_TRUE(view->m_AffichageBestScore->activeInHierarchy());

    // Without an advert the continue button is the only button up.
    std::string why;
    EXPECT_TRUE(UIDriver::IsReady(WinView::kContinuePath)) << UIDriver::WhyNotReady(WinView::kContinuePath);
    int buttonsUp = 0;
    for (Button* b : view->gameObject()->GetComponentsInChildren<Button>()) buttonsUp += b->gameObject()->activeInHierarchy();
    EXPECT_EQ(buttonsUp, 1);
    // With the features at their defaults no prompt opens over it.
    ASSERT_NE(PopupService::Instance(), nullptr);
    EXPECT_FALSE(PopupService::Instance()->IsOpen());
    EXPECT_EQ(PopupService::Instance()->waiting(), 0);
    EXPECT_EQ(Progression::Level(), 5) << "the level advanced once";

    const int loads = SceneManager::LoadCount();
    ASSERT_TRUE(UIDriver::Tap(WinView::kContinuePath, &why)) << why;
    ASSERT_TRUE(h.RunUntil([&] { return SceneManager::LoadCount() > loads && h.General() &&
                                        h.General()->State() == GameState::Menu && h.Final(); },
                           5.f));
    EXPECT_EQ(Progression::Level(), 5);
    EXPECT_FALSE(WinView::Instance()->IsShown()) << "the next visit's screen waits for its win";
}

INSTANTIATE_TEST_SUITE_P(Stars, WinViewStars, ::testing::Values(0, 2, 3));

TEST(WinViewTest, AHalfTimeScaleDoublesTheSequencesRealTime) {
    float took[2] = {0.f, 0.f};
    const float scales[2] = {1.f, 0.5f};
    for (int k = 0; k < 2; ++k) {
        LevelHarness h;
        WinView* view = WinLevel(h, 2, false, scales[k]);
        ASSERT_NE(view, nullptr);
        took[k] = SecondsUntilDone(h, view);
        Time::SetTimeScale(1.f);
        ASSERT_GT(took[k], 0.f);
    }
    // 1 s, two stars 0.2 s apart and the badge's 0.2 s: 1.6 s of game time.
    // (A frame's rounding either way.)
    EXPECT_NEAR(took[0], 1.6f, 0.1f);
    EXPECT_NEAR(took[1], 2.f * 1.6f, 0.1f);
}

TEST(WinViewTest, TheLeaderboardLayoutClimbsBeforeTheContinueButton) {
    LevelHarness h;
    WinView* view = WinLevel(h, 1, true);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(LeaderboardManager::Instance() && LeaderboardManager::Instance()->CanShowLeaderBoard());
    EXPECT_TRUE(view->UsesLeaderboard());
    for (GameObject* g : view->m_MenuNormalElements) EXPECT_FALSE(g->activeSelf());
    for (GameObject* g : view->m_MenuLeaderboardElements) EXPECT_TRUE(g->activeSelf());
    EXPECT_EQ(view->m_TextLevel, view->m_TextLevelLeaderBoard);
    EXPECT_EQ(view->m_TextLevel->text, "Level 4");
    EXPECT_GT(view->m_LeaderboardHolder->childCount(), 0) << "the board is built in its place";
    // The climb lasts 1 to 3 s (plus its random extra) and 0.7 s more before
    // the button: never sooner than the stars and the shortest climb.
    const float took = SecondsUntilDone(h, view);
    EXPECT_GE(took, WinView::kFirstWait + WinView::kStarGap + 1.f + WinView::kAfterClimb - 0.05f);
    EXPECT_LT(took, 10.f);
    EXPECT_TRUE(UIDriver::IsReady(WinView::kContinuePath)) << UIDriver::WhyNotReady(WinView::kContinuePath);
    EXPECT_FALSE(view->m_AffichageBestScore->activeInHierarchy()) << "the climb takes the badge's place";
    EXPECT_EQ(Progression::Level(), 5);
}

TEST(CircularLayoutTest, PlacesChildrenOnTheArcAndALoneChildAtTheOffset) {
    LevelHarness h;
    ASSERT_TRUE(Boot(h, 1));
    struct Case {
        int children;
        float angle, offset;
        CircularPivot pivot;
        std::vector<float> degrees;  // expected angle of each child
    };
    const Case cases[] = {
        {3, 180.f, 0.f, CircularPivot::CENTER, {0.f, 90.f, 180.f}},
        {1, 180.f, 45.f, CircularPivot::CENTER, {45.f}},
        {2, 90.f, 0.f, CircularPivot::TOP_LEFT, {0.f, 90.f}},
    };
    ::Canvas* canvas = UIBuilder::Canvas("ArcTest", 0);
    for (const Case& c : cases) {
        RectTransform* arc = UIBuilder::Element(canvas->transform(), "Arc", {200.f, 100.f});
        auto* layout = arc->gameObject()->AddComponent<CircularLayout>();
        layout->m_Radius = 50.f;
        layout->m_Angle = c.angle;
        layout->m_Offset = c.offset;
        layout->m_Pivot = c.pivot;
        layout->m_OrientToPivot = true;
        for (int i = 0; i < c.children; ++i) UIBuilder::Element(arc->transform(), "Child" + std::to_string(i), {10.f, 10.f});
        layout->Arrange();
        const Rect r = arc->rect();
        const Vector2 p = c.pivot == CircularPivot::CENTER ? r.center() : Vector2{r.xMin(), r.yMax()};
        ASSERT_EQ(static_cast<int>(layout->m_Children.size()), c.children);
        for (int i = 0; i < c.children; ++i) {
            const float a = c.degrees[static_cast<size_t>(i)] * std::numbers::pi_v<float> / 180.f;
            const Vector3 at = layout->m_Children[static_cast<size_t>(i)]->localPosition();
            EXPECT_NEAR(at.x, p.x + 50.f * std::cos(a), 1e-3f) << c.children << " children, child " << i;
            EXPECT_NEAR(at.y, p.y + 50.f * std::sin(a), 1e-3f) << c.children << " children, child " << i;
            EXPECT_NEAR(layout->m_Children[static_cast<size_t>(i)]->localEulerAngles().z,
                        std::fmod(c.degrees[static_cast<size_t>(i)] - 90.f + 360.f, 360.f), 1e-2f);
        }
    }
}

TEST(LevelViewTest, OneSlotPerLevelOfTheWorldColouredByWhereItStands) {
    LevelHarness h;
    ASSERT_TRUE(Boot(h, 1));
    Progression::SetWorld(3);
    Progression::SetLevelInsideWorld(4);
    LevelView* view = LevelView::Create();
    ASSERT_EQ(Progression::NbrLevelInThisWorld(), 6);
    for (int showing = 0; showing < 2; ++showing) {
        view->Show();
        h.Frames(1);
        EXPECT_EQ(view->m_textWorld->text, "World 3");
        ASSERT_EQ(view->m_Slots.size(), 6u) << "shown again, the slots are not doubled";
        EXPECT_FLOAT_EQ(view->m_ContenerRectTransform->rect().width, 6.f * LevelView::kSlotWidth);
        for (int i = 0; i < 6; ++i) {
            LevelSlotJaugeWorld* slot = view->m_Slots[static_cast<size_t>(i)];
            EXPECT_EQ(slot->m_TextLevel->text, std::to_string(i + 1));
            const Color expected = i + 1 < 4 ? slot->m_ColorCompletedLevel : i + 1 == 4 ? slot->m_ColorActualLevel : slot->m_ColorNextLevel;
            EXPECT_EQ(slot->m_FondImage->color, expected) << "slot " << i + 1;
        }
        ASSERT_NE(view->m_ActualSlotLevel, nullptr);
        EXPECT_EQ(view->m_ActualSlotLevel->m_TextLevel->text, "4");
    }
    EXPECT_EQ(view->m_textLevel->text, "4");
    EXPECT_FALSE(view->m_LevelObject->activeSelf());
    // A level starting swaps the gauge for the level label.
    ASSERT_TRUE(h.PressPlay());
    h.Release();
    EXPECT_FALSE(view->m_JaugeObject->activeSelf());
    EXPECT_TRUE(view->m_LevelObject->activeSelf());
}

}  // namespace
