// The plain end-of-level overlay: what it says after a win (shown by the menu
// flow) and a loss (on its own, without the menu flow), from the result the
// level run hands over; when it shows, that a win advances
// the level as it shows, that it takes no tap before, and that its button or
// a tap anywhere loads the game scene again for the next level.
#include "tests/game/ui/GameView.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "game/core/Progression.h"
#include "game/gameplay/ShakeCam.h"
#include "game/ui/LevelEndOverlay.h"

namespace {
using namespace game_view;

LevelEndOverlay* Overlay() {
    auto all = FindObjectsOfType<LevelEndOverlay>(true);
    return all.size() == 1 ? all.front() : nullptr;
}

struct Ending {
    const char* name;
    bool win;
    float delay;
    const char* title;
    bool byButton;  // goes on through its button, else by a tap anywhere
};

class LevelEndOverlayTest : public ::testing::TestWithParam<Ending> {};

TEST_P(LevelEndOverlayTest, ShowsAfterItsDelayAndATapStartsTheNextLevel) {
    const Ending& e = GetParam();
    LevelHarness h;
    // In the game the lose screen follows a loss; the overlay alone (no menu
    // flow) still ends a lost level itself.
    // After a win the overlay stands in for the win screen of a scene built
    // without it.
    ASSERT_TRUE(Boot(h, 1, e.win ? std::function<void()>([] { GameScenes::AddGameContributor(GameUiSetup::WinContributor, nullptr); })
                                 : [] { GameScenes::AddGameContributor(GameUiSetup::MenuFlowContributor, nullptr); }));
    Progression::SetLevel(4);
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    ASSERT_TRUE(h.PressPlay());
    h.Release();
    LevelEndOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);

    // Before the end the overlay is hidden: the driver refuses its button,
    // and a tap where the button will be does not go on.
    const std::string why = UIDriver::WhyNotReady(LevelEndOverlay::kContinuePath);
    EXPECT_NE(why.find("hidden"), std::string::npos) << why;
    h.PressScreen(Vector2(kWidth * 0.5f, kHeight * 0.28f));
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(SceneManager::IsLoadPending());

    if (e.win) {
        h.Game()->m_NbrStarsCollected = 2;
        h.Game()->m_ScoreBuffer = 130;
        h.Game()->BallsReduced = 7;
        h.Game()->m_NbrCoinsCollected = 4;
        h.Game()->GameWin();
    } else {
        h.Game()->m_ScoreBuffer = 12;
        h.Game()->GameLose();
        h.Frames(1);
        EXPECT_GT(ShakeCam::coefShake, 0.f) << "the camera shakes as the level is lost";
    }
    h.RunSeconds(e.delay - 0.1f);
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_EQ(Progression::Level(), 4);
    h.RunSeconds(0.2f);
    ASSERT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->m_Title->text, e.title);
    // What it shows is what the level run handed over.
    const LevelResult& result = h.General()->LastResult();
    EXPECT_EQ(overlay->Result().score, result.score);
    EXPECT_EQ(result.won, e.win);
    EXPECT_EQ(result.level, 4);
    EXPECT_EQ(result.stars, e.win ? 2 : 0);
    EXPECT_EQ(result.score, e.win ? 137 : 12);
    EXPECT_EQ(result.valueSum, e.win ? 130 : 12);
    EXPECT_EQ(result.coins, e.win ? 4 : 0);
    EXPECT_EQ(result.goals[0], h.Game()->m_GoalStar1);
    EXPECT_EQ(result.bestScore, e.win ? 137 : 0);
    EXPECT_EQ(result.isBestScore, e.win);
    EXPECT_EQ(Progression::Level(), e.win ? 5 : 4) << "a win advances the level as it shows";
    if (e.win) {
        EXPECT_EQ(overlay->m_Score->text, "Score 137");
        // Two stars lit, one dim.
        EXPECT_NE(overlay->m_Stars[1]->color, overlay->m_Stars[2]->color);
        EXPECT_EQ(overlay->m_Stars[0]->color, overlay->m_Stars[1]->color);
    } else {
        EXPECT_EQ(overlay->m_Score->text, "12 / " + std::to_string(h.Game()->m_GoalStar1));
        EXPECT_FALSE(overlay->m_Stars[0]->gameObject()->activeInHierarchy()) << "a loss shows no stars";
    }
    h.RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(overlay->m_Group->alpha, 1.f);
    Picture(std::string("overlay-") + e.name);
    // The overlay's words are on screen, over the level.
    EXPECT_TRUE(overlay->m_Title->gameObject()->activeInHierarchy());

    // Its button, or a tap anywhere: the game scene again, in Menu, with the
    // next level built.
    const int loads = SceneManager::LoadCount();
    if (e.byButton) {
        std::string refused;
        ASSERT_TRUE(UIDriver::Tap(LevelEndOverlay::kContinuePath, &refused)) << refused;
        h.Frames(3);
    } else {
        h.PressScreen(Vector2(kWidth * 0.3f, kHeight * 0.2f));
        h.Release();
        h.Frames(1);
    }
    ASSERT_TRUE(h.RunUntil([&] { return SceneManager::LoadCount() > loads && h.General() &&
                                        h.General()->State() == GameState::Menu && h.Final(); },
                           5.f));
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1) << "one tap, one reload";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(Overlay()->IsShown());
    EXPECT_EQ(Progression::Level(), e.win ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Endings, LevelEndOverlayTest,
                         ::testing::Values(Ending{"win", true, LevelEndOverlay::kWinDelay, "Level complete", true},
                                           Ending{"lose", false, LevelEndOverlay::kLoseDelay, "Level failed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
