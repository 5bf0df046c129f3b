// The pit-stop bar's star: its flight from the bar to the HUD's socket, and
// the win screen banking it as three stars flown from that socket.
#include "tests/game/ui/GameView.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/StarManager.h"
#include "game/gameplay/obstacles/PitstopBar.h"
#include "game/ui/PitstopBarStarView.h"
#include "game/ui/WinView.h"

using namespace game_view;

TEST(PitstopBarStarTest, TheStarFliesTurningToItsSocketThenTheWinBanksThreeStars) {
    LevelHarness h;
    ASSERT_TRUE(Boot(h, 1));
    PitstopBarStarView* view = PitstopBarStarView::Instance();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    ASSERT_TRUE(h.PressPlay());
    h.Release();
    EXPECT_FALSE(view->IsStarCollected());
    EXPECT_FALSE(view->_star->gameObject()->activeSelf());

    auto haptics = Haptics::Record();
    // A bar reached by a ball flies the star through the view.
    ASSERT_TRUE(PitstopBar::FlyStar);
    const Vector3 bar(4.f, -27.f, 0.f);
    PitstopBar::FlyStar(bar);
    EXPECT_TRUE(view->IsStarCollected());
    const Vector3 start = view->_star->transform()->position();
    const Vector3 socket = view->GetSocketPosition();
    h.RunSeconds(1.f);
    const Vector3 half = view->_star->transform()->position();
    EXPECT_TRUE(view->_star->gameObject()->activeInHierarchy());
    EXPECT_GT((half - start).magnitude(), 10.f) << "the star did not move";
    EXPECT_GT((socket - half).magnitude(), 10.f) << "the star arrived too early";
    EXPECT_TRUE(haptics->played.empty());
    h.RunSeconds(1.1f);
    EXPECT_LT((view->_star->transform()->position() - socket).magnitude(), 1.f);
    EXPECT_NEAR(std::fmod(view->_star->transform()->localEulerAngles().z + 360.f, 360.f), 0.f, 1.f) << "two whole turns";
    ASSERT_EQ(haptics->played.size(), 1u);
    EXPECT_EQ(haptics->played[0], HapticKind::LightImpact);

    // The win screen banks it: three stars in the store at once, three
    // flights 0.5 s apart, then the view is put away.
    GameManager* game = h.Game();
    game->m_NbrStarsCollected = 2;
    game->m_ScoreBuffer = 130;
    const int before = StarManager::Instance()->CumulatedStars();
    game->GameWin();
    WinView* win = WinView::Instance();
    ASSERT_TRUE(win && h.RunUntil([&] { return win->IsShown(); }, 3.f));
    ASSERT_TRUE(h.RunUntil([&] { return StarManager::Instance()->CumulatedStars() == before + 3; }, 10.f));
    ASSERT_TRUE(h.RunUntil([&] { return game->m_NbrStarsCollected == 5; }, 3.f));
    h.RunSeconds(0.1f);
    EXPECT_FALSE(view->_star->gameObject()->activeSelf());
    ASSERT_TRUE(h.RunUntil([&] { return win->IsSequenceDone(); }, 15.f));
    h.RunSeconds(WinView::kFlightTime + 0.1f);
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), before + 3);
}
