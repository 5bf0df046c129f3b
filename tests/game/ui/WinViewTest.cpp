// The win screen on the real game scene and store: what it says, that it
// advances the stored level once, that its stars light and fly to the
// counter on game time, that only its continue button comes after the
// sequence (no advert, no prompt), the leaderboard layout, and the arc
// layout's placements.
#include "tests/game/ui/GameView.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/core/Progression.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CurrencyManager.h"
#include "game/core/StarManager.h"
#include "game/publishing/Tavlor.h"
#include "game/publishing/TestAdvertView.h"
#include "game/publishing/TestBannerView.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/ui/MenuManager.h"
#include "game/config/Cohort.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/leaderboard/LeaderboardManager.h"
#include "game/leaderboard/LeaderboardSetup.h"
#include "game/ui/CircularLayout.h"
#include "game/ui/LevelSlotJaugeWorld.h"
#include "game/ui/LevelView.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressBarItem.h"
#include "game/ui/WinView.h"

namespace {
using namespace game_view;

// A won level: the game booted at `level` with 5 stars owned, won with
// `stars` stars (and `extra` stars of the level's walls) and a final count
// of 137, run until the win screen shows.
struct Win {
    int stars = 2;
    bool leaderboard = false;
    float timeScale = 1.f;
    int extra = 0;
    int level = 4;
    int coins = 0;                       // coins banked during the level
    std::function<void()> beforeStart;   // after the screens are registered
};

WinView* WinLevel(LevelHarness& h, const Win& w) {
    if (!Boot(h, 1, [&w] {
            if (w.leaderboard) LeaderboardSetup::Register();
            if (w.beforeStart) w.beforeStart();
        }))
        return nullptr;
    Progression::SetLevel(w.level);
    if (!h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f) || !h.PressPlay()) return nullptr;
    h.Release();
    GameManager* game = h.Game();
    game->m_NbrStarsCollectedBeforeLevel = 5;
    game->m_NbrStarsCollected = w.stars;
    game->m_extraStarsCollected = w.extra;
    game->m_NbrCoinsCollected = w.coins;
    // The stars and coins were credited as they were earned.
    StarManager::Instance()->SetCumulatedStars(5 + w.stars + w.extra);
    if (CurrencyManager* currency = CurrencyManager::Instance()) currency->SetCumulatedCoins(w.coins);
    game->m_ScoreBuffer = 130;
    game->BallsReduced = 7;
    game->GameWin();
    Time::SetTimeScale(w.timeScale);
    WinView* view = WinView::Instance();
    if (!view || !h.RunUntil([&] { return view->IsShown(); }, 3.f)) return nullptr;
    return view;
}

WinView* WinLevel(LevelHarness& h, int stars, bool leaderboard = false, float timeScale = 1.f) {
    Win w;
    w.stars = stars;
    w.leaderboard = leaderboard;
    w.timeScale = timeScale;
    return WinLevel(h, w);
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
    EXPECT_FALSE(view->m_UnlockProgressHolder->gameObject()->activeSelf()) << "no skin gauge with the shop off";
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

// Test adverts on: every video is available and shows the placeholder for
// half a second of real time.
void TestAdverts() {
    PublisherSettings settings;
    settings.TestAds = true;
    settings.TestAdSeconds = 0.5f;
    Tavlor::SetSettings(settings);
}

// A coin bonus level at level 5 (the shipped bonus list starts there).
void BonusLevelAtFive() {
    TestAdverts();
    std::string error;
    ASSERT_TRUE(CurrencyBonusLevelConfig::LoadFromText(
        R"({"LevelProgression": [5], "NotificationShowLevel": 2, "CoinPrefab": {"Shape": "Circle", "Pattern": "Ring",
            "Primary": "#FFCC00", "Secondary": "#C99700"}, "BackgroundMaterial": {"Top": "#FFE27A", "Bottom": "#FF9F1C"},
            "ThemeData": "CoinRush"})",
        "test", error))
        << error;
    RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelEnabled = true;
}

Win WithTestAdverts(int stars) {
    Win w;
    w.stars = stars;
    w.beforeStart = TestAdverts;
    return w;
}

TEST(WinViewTest, TheOfferWaitsUntilTheCardScreensHaveClosed) {
    // A card screen (a prompt, the gift) open when the prompts' turn comes:
    // neither the video offer nor the continue button comes over it.
    LevelHarness h;
    Win w;
    w.stars = 0;
    w.beforeStart = TestAdverts;
    WinView* view = WinLevel(h, w);
    ASSERT_NE(view, nullptr);
    PopupService* popups = PopupService::Instance();
    ASSERT_NE(popups, nullptr);
    popups->Show("Card", [](RectTransform*) {});
    popups->Show("SecondCard", [](RectTransform*) {});
    h.RunSeconds(WinView::kFirstWait + 1.f);
    EXPECT_FALSE(view->IsOfferingVideo() || view->IsSequenceDone());
    popups->Close();
    ASSERT_TRUE(h.RunUntil([&] { return popups->openName() == "SecondCard"; }, 2.f));
    h.RunSeconds(0.5f);
    EXPECT_FALSE(view->IsOfferingVideo()) << "the second card is still up";
    popups->Close();
    ASSERT_TRUE(h.RunUntil([&] { return view->IsOfferingVideo(); }, 2.f));
    EXPECT_FALSE(popups->IsOpen());
}

TEST(WinViewTest, TheBonusProgressCohortShowsWhereTheLevelStandsInItsFive) {
    struct Case {
        const char* cohort;
        int level;
        bool bar;
    };
    for (const Case c : {Case{Cohort::AB_BonusLevelProgress, 7, true}, Case{Cohort::AB_BonusLevelProgress, 5, true},
                         Case{"", 7, false}}) {
        SCOPED_TRACE(std::string(c.cohort) + " level " + std::to_string(c.level));
        LevelHarness h;
        Win w;
        w.stars = 1;
        w.leaderboard = true;
        w.level = c.level;
        const std::string cohort = c.cohort;
        w.beforeStart = [cohort] { Tavlor::SetPlayerCohort(cohort); };
        WinView* view = WinLevel(h, w);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->UsesLeaderboard());
        EXPECT_EQ(view->m_ProgressBar->gameObject()->activeInHierarchy(), c.bar);
        LeaderBoard* board = LeaderBoard::Instance();
        ASSERT_NE(board, nullptr);
        if (!c.bar) continue;
        // The bar has its own room above the board's milestone badge.
        h.Frames(1);
        const Vector3 barAt = view->m_ProgressBar->transform()->position();
        const Vector3 boardTop = board->m_LeaderboardObject->transform()->TransformPoint(
            {0.f, board->m_LeaderboardObject->GetComponent<RectTransform>()->rect().yMax(), 0.f});
        EXPECT_GT(barAt.y, boardTop.y);
        // Five levels, the last one the bonus level's end item; the level won
        // is the one filling, those before it full.
        const std::vector<ProgressBarItem*>& items = view->m_ProgressBar->m_Items;
        ASSERT_EQ(items.size(), 5u);
        const int current = (c.level - 1) % 5;
        for (int i = 0; i < 5; ++i) {
            const ItemState state = items[static_cast<size_t>(i)]->State();
            if (i < current) EXPECT_EQ(state, ItemState::Filled) << "item " << i;
            else if (i == current) EXPECT_EQ(state, ItemState::Filling) << "item " << i;
            else EXPECT_NE(state, ItemState::Filled) << "item " << i;
        }
    }
}

bool Up(GameObject* button) { return button && button->activeInHierarchy(); }

// The video offer, watched to the end, skipped, or not taken: what each
// leaves in the store and on the counter, and which buttons come when.
TEST(WinViewVideoTest, TheVideoTriplesTheStarsOrTheBonusCoinsAndTheCounterEndsOnTheStore) {
    struct Case {
        const char* name;
        bool bonus;        // a coin bonus level
        bool skip;         // the player skips the video
        int starsAfter;    // stored stars once it is over
        int coinsAfter;    // stored coins
        const char* button;
    };
    // 2 stars and 1 wall star on top of 5: 8, tripled gain 5 + 3 x 3 = 14.
    // 40 coins banked on the bonus level: 120 after the video.
    const Case cases[] = {
        {"stars watched", false, false, 14, 0, WinView::kRVPath},
        {"stars skipped", false, true, 8, 0, WinView::kRVPath},
        {"coins watched", true, false, 8, 120, WinView::kCoinsRVPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness h;
        Win w;
        w.stars = 2;
        w.extra = 1;
        w.level = c.bonus ? 5 : 4;
        w.coins = c.bonus ? 40 : 0;
        w.beforeStart = c.bonus ? BonusLevelAtFive : TestAdverts;
        WinView* view = WinLevel(h, w);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->isBonusLevel, c.bonus);
        ASSERT_TRUE(h.RunUntil([&] { return view->IsOfferingVideo() && view->FlyingStars() == 0; }, 10.f));
        EXPECT_EQ(view->m_TextStars->text, "8") << "the wall's star flew too";
        EXPECT_TRUE(UIDriver::IsReady(c.button)) << UIDriver::WhyNotReady(c.button);
        EXPECT_EQ(Up(view->m_ButtonRV), !c.bonus);
        EXPECT_EQ(Up(view->m_ButtonCoinsRV), c.bonus);
        EXPECT_FALSE(Up(view->m_ButtonContinue));
        EXPECT_FALSE(Up(view->m_ButtonNoThanks)) << "no-thanks waits 2 s";
        // Pressed before the 2 s: no-thanks never comes.
        h.RunSeconds(1.f);
        std::string why;
        ASSERT_TRUE(UIDriver::Tap(c.button, &why)) << why;
        h.Frames(3);  // pressed, held, released
        EXPECT_TRUE(view->m_RVIsFired);
        EXPECT_FALSE(Up(view->m_ButtonRV) || Up(view->m_ButtonCoinsRV));
        ASSERT_TRUE(h.RunUntil([] { return Tavlor::IsShowingTestAdvert(); }, 1.f)) << "the placeholder shows the video";
        if (c.skip) World::FindObjectOfType<TestAdvertView>()->Skip();
        bool noThanksSeen = false;
        ASSERT_TRUE(h.RunUntil([&] {
            noThanksSeen |= Up(view->m_ButtonNoThanks);
            return view->IsSequenceDone() && view->FlyingStars() == 0;
        }, 10.f));
        EXPECT_FALSE(noThanksSeen);
        EXPECT_EQ(StarManager::Instance()->CumulatedStars(), c.starsAfter);
        EXPECT_EQ(view->m_TextStars->text, std::to_string(c.starsAfter)) << "the counter ends on the store";
        EXPECT_EQ(CurrencyManager::Instance()->CumulatedCoins(), c.coinsAfter);
        EXPECT_TRUE(UIDriver::IsReady(WinView::kContinuePath)) << UIDriver::WhyNotReady(WinView::kContinuePath);
        // Pressing again after the video does nothing more.
        view->RVClicked();
        h.RunSeconds(1.f);
        EXPECT_EQ(StarManager::Instance()->CumulatedStars(), c.starsAfter);
        EXPECT_EQ(Progression::Level(), (c.bonus ? 5 : 4) + 1);
    }
}

TEST(WinViewVideoTest, NoThanksComesAfterTwoSecondsAndLeaves) {
    LevelHarness h;
    WinView* view = WinLevel(h, WithTestAdverts(1));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return view->IsOfferingVideo(); }, 10.f));
    const float offered = Time::time();
    ASSERT_TRUE(h.RunUntil([&] { return Up(view->m_ButtonNoThanks); }, 5.f));
    EXPECT_NEAR(Time::time() - offered, WinView::kNoThanksDelay, 0.06f);
    EXPECT_TRUE(Up(view->m_ButtonRV)) << "the video stays on offer beside it";
    const int loads = SceneManager::LoadCount();
    std::string why;
    ASSERT_TRUE(UIDriver::Tap(WinView::kNoThanksPath, &why)) << why;
    ASSERT_TRUE(h.RunUntil([&] { return SceneManager::LoadCount() > loads && h.General() && h.Final(); }, 5.f));
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), 6) << "no video, no more stars";
    EXPECT_EQ(Progression::Level(), 5);
}

TEST(WinViewVideoTest, OverABannerOnAShortScreenEveryButtonOfTheOfferCanBeTapped) {
    // The leaderboard layout, the offer, a banner along the bottom and a tall
    // piece on top (a feature's gauge): the card shrinks into the room left.
    Screen::SetSize(540, 960);
    LevelHarness h;
    Win w;
    w.stars = 2;
    w.leaderboard = true;
    w.beforeStart = TestAdverts;
    WinView* view = WinLevel(h, w);
    ASSERT_NE(view, nullptr);
    RectTransform* tall = UIBuilder::Element(view->m_UnlockProgressHolder, "TallPiece", {600.f, 300.f});
    UIBuilder::SetLayout(tall, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {600.f, 300.f}});
    view->m_UnlockProgressHolder->gameObject()->SetActive(true);
    ASSERT_TRUE(h.RunUntil([&] { return Up(view->m_ButtonNoThanks); }, 15.f));
    h.Frames(2);
    std::string quiet;
    ASSERT_NE(UIDriver::Find("TestBanner", &quiet), nullptr) << "the banner is up";
    ASSERT_GT(view->transform()->Find("Frame/Card")->gameObject()->GetComponent<RectTransform>()->rect().height, 1920.f - 150.f)
        << "the card needs more than the room left";
    for (const char* path : {WinView::kRVPath, WinView::kNoThanksPath})
        EXPECT_TRUE(UIDriver::IsReady(path)) << UIDriver::WhyNotReady(path);
    // Screen pixels from the bottom edge: the no-thanks button wholly above
    // the banner, the tall piece wholly below the top edge.
    ASSERT_NE(TestBannerView::Current(), nullptr);
    const float banner = TestBannerView::Current()->heightPixels();
    Vector2 top, no;
    ASSERT_TRUE(UIDriver::Centre("WinView/Frame/Card/Column/UnlockProgress/TallPiece", top, &quiet)) << quiet;
    ASSERT_TRUE(UIDriver::Centre(WinView::kNoThanksPath, no, &quiet)) << quiet;
    const float pixelsPerUnit = 960.f / 1920.f;
    EXPECT_GT(no.y - 60.f * pixelsPerUnit, banner);
    EXPECT_LT(top.y + 150.f * pixelsPerUnit, 960.f);
}

TEST(WinViewVideoTest, AVideoGoneSinceTheOfferLeavesTheContinueButton) {
    LevelHarness h;
    WinView* view = WinLevel(h, WithTestAdverts(2));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return view->IsOfferingVideo(); }, 10.f));
    Tavlor::SetSettings({});  // no video any more: a show would never call back
    view->RVClicked();
    h.Frames(1);
    EXPECT_TRUE(UIDriver::IsReady(WinView::kContinuePath)) << UIDriver::WhyNotReady(WinView::kContinuePath);
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), 7);
}

TEST(WinViewVideoTest, AVideoClosingAfterThePlayerLeftChangesNothing) {
    LevelHarness h;
    WinView* view = WinLevel(h, WithTestAdverts(3));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return view->IsOfferingVideo(); }, 10.f));
    view->RVClicked();
    ASSERT_TRUE(h.RunUntil([] { return Tavlor::IsShowingTestAdvert(); }, 1.f));
    // The screen goes while the video plays (the scene reloads behind it).
    MenuManager::Instance()->AskCloseWinView();
    const int loads = SceneManager::LoadCount();
    ASSERT_TRUE(h.RunUntil([&] { return !Tavlor::IsShowingTestAdvert() && SceneManager::LoadCount() >= loads; }, 5.f));
    h.RunSeconds(2.f);
    ASSERT_NE(StarManager::Instance(), nullptr);
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), 8) << "the reward of a screen gone is not given";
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
    LevelView* view = LevelView::Instance();
    ASSERT_NE(view, nullptr) << "the world gauge is in the game scene";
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
            // Side by side, each its share of the row (none laid on another).
            EXPECT_NEAR(slot->m_FondImage->rectTransform()->rect().width, LevelView::kSlotWidth - LevelView::kSlotGap, 0.01f);
            if (i > 0) {
                EXPECT_NEAR(slot->transform()->localPosition().x - view->m_Slots[static_cast<size_t>(i - 1)]->transform()->localPosition().x,
                            LevelView::kSlotWidth, 0.01f)
                    << "slot " << i + 1;
            }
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
