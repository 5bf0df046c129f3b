// Whole levels played the way a player plays them, through the real screens:
// the play button, one aimed pour per step, the camera following, the level
// ending in the win or the lose screen, and that screen starting the next level. No
// level may jam or hang.
#include "tests/game/ui/GameView.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/Progression.h"
#include "game/gameplay/AnimCamera.h"
#include "engine/ui/UIDriver.h"
#include "game/ui/WinView.h"

namespace {
using namespace game_view;

// Plays the level in the scene to its end: a pour aimed at a gate as soon as
// each step gives control. False when it does not end in time.
bool PlayLevel(LevelHarness& h, float maxSeconds, int* stepsPlayed) {
    if (!h.RunUntil([&] { return h.Game() && h.Game()->m_CurrentStep == 0; }, 10.f)) return false;
    if (!h.PlayAndPourAt(AimX(h))) return false;
    int poured = 0;
    const int frames = static_cast<int>(maxSeconds / LevelHarness::kStep);
    for (int f = 0; f < frames && h.Playing(); ++f) {
        GameManager* game = h.Game();
        if (game->m_CurrentStep > poured && h.Player()->m_CanMove) {
            poured = game->m_CurrentStep;
            h.PourAt(AimX(h));
        }
        LevelHarness::Frames(1);
    }
    if (stepsPlayed) *stepsPlayed = poured + 1;
    if (h.Playing()) {
        // What holds the level up, for the failure message.
        GameManager* g = h.Game();
        std::printf("stuck: step %d active %d collected %d waiting %d t %.1f ref %.1f requested %d moving %d inplay %d final %d\n",
                    g->m_CurrentStep, g->NbActiveBall, g->NbCollectedBall, g->m_WaitingForBalls, Time::time(),
                    g->m_TimingReceiveBall, h.Balls()->NbBallRequested(), h.Balls()->HasEnabledMovingBall(), h.BallsInPlay(),
                    h.Final()->NbBallInside);
        int shown = 0;
        for (Ball* b : h.Balls()->Balls) {
            Vector2 v = b->Velocity();
            if (v.magnitude() < 0.1f || shown++ > 10) continue;
            std::printf("  ball %.2f %.2f v %.2f %.2f inside %d final %d\n", b->transform()->position().x,
                        b->transform()->position().y, v.x, v.y, b->m_IsInside, b->m_IsInsideFinal);
        }
    }
    return !h.Playing();
}

// The shipped levels' gates (3 to 5, two lines a step) grow a level to tens
// of thousands of balls whose last pour alone lasts minutes; these levels
// keep every obstacle and rule but multiply by 2 or 3 on one line a step.
void GentleLevels(nlohmann::json& record) {
    record["MultiplicatorList"] = {2, 3};
    record["MysteryMultiplicatorList"] = {2, 3};
    record["NbrLine"] = {{"Min", 1}, {"Max", 1}};
}

TEST(PlayThroughTest, LevelsEndAndTheEndScreenLeadsToTheNextOne) {
    LevelHarness h;
    std::unique_ptr<CatalogueCopy> levels;
    ASSERT_TRUE(Boot(h, 5, [&] { levels = std::make_unique<CatalogueCopy>(h.DataDir(), GentleLevels); }));
    int wins = 0, losses = 0;
    for (int level = 0; level < 4; ++level) {
        const int number = Progression::Level();
        int steps = 0;
        ASSERT_TRUE(PlayLevel(h, 180.f, &steps)) << "level " << number << " did not end; step " << h.Game()->m_CurrentStep;
        const bool won = h.General()->State() == GameState::Win;
        (won ? wins : losses) += 1;
        if (won) {
            EXPECT_EQ(steps, h.Game()->m_NbrStep) << "a won level went through every step";
            // The camera came down to the last step (or the bucket).
            const float lastStepCamera = AnimCamera::StepHeight(*h.Game()->m_LevelStepList.back());
            EXPECT_LE(AnimCamera::Instance()->transform()->position().y, lastStepCamera + 0.01f);
        }

        const int loads = SceneManager::LoadCount();
        if (won) {
            // The win screen: it has already advanced the level, and its
            // continue button comes after the star sequence.
            WinView* view = WinView::Instance();
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(h.RunUntil([&] { return view->IsShown(); }, 3.f));
            EXPECT_EQ(Progression::Level(), number + 1);
            std::string why;
            ASSERT_TRUE(UIDriver::WaitUntilReady(WinView::kContinuePath, 10.f, &why, LevelHarness::kStep)) << why;
            Picture("level-end-" + std::to_string(level));
            ASSERT_TRUE(UIDriver::Tap(WinView::kContinuePath, &why)) << why;
        } else {
            // The lose screen, which goes by itself.
            h.RunSeconds(0.9f);
            Picture("level-end-" + std::to_string(level));
            EXPECT_EQ(Progression::Level(), number);
        }
        ASSERT_TRUE(h.RunUntil([&] { return SceneManager::LoadCount() > loads && h.General() &&
                                            h.General()->State() == GameState::Menu && h.Level() && h.Final(); },
                               8.f));
    }
    std::printf("4 levels played: %d won, %d lost\n", wins, losses);
}

TEST(PlayThroughTest, TheFinalBucketShowsItsCountAndStarGauges) {
    LevelHarness h;
    std::unique_ptr<CatalogueCopy> levels;
    ASSERT_TRUE(Boot(h, 5, [&] { levels = std::make_unique<CatalogueCopy>(h.DataDir(), GentleLevels); }));
    ASSERT_TRUE(PlayLevel(h, 180.f, nullptr));
    FinalBallBucket* bucket = h.Final();
    ASSERT_GT(bucket->NbBallInside, 0);
    Picture("final-bucket");
    // "n/goal", and the text itself on screen.
    const std::string shown = std::to_string(bucket->NbBallInsideBuffer + h.Game()->BallsReduced) + "/" +
                              std::to_string(h.Game()->m_GoalStar1);
    EXPECT_EQ(bucket->ShownText(), shown);
    Text* count = bucket->m_TextNbrBalls->GetComponentInChildren<Text>(true);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, shown);
    EXPECT_TRUE(OnScreen(bucket->m_TextNbrBalls->transform()->position()));
    EXPECT_TRUE(OnScreen(bucket->transform()->position()));
}

}  // namespace
