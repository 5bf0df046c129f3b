// The banner along the bottom edge, on the real game with test adverts: its
// height reaches the safe area's bottom inset, the menu's play control sits
// wholly above it and can be pressed on a short and on a tall phone, a tap on
// the banner itself is the banner's (no level starts under it), and once the
// banner is gone the screens take the room back.
#include "tests/game/ui/GameView.h"

#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/UIDriver.h"
#include "game/publishing/PublisherSettings.h"
#include "game/publishing/Tavlor.h"
#include "game/publishing/TestBannerView.h"
#include "game/ui/MainMenuView.h"

namespace {
using namespace game_view;

constexpr const char* kStrip = "TestBanner/SafeArea/Column/Strip";

TEST(BannerRoomTest, TheMenuKeepsClearOfTheBannerAndATapOnTheBannerIsTheBanners) {
    const int width = Screen::width(), height = Screen::height();
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        LevelHarness game;
        ASSERT_TRUE(Boot(game, 3, [] {
            PublisherSettings settings;
            settings.TestAds = true;
            Tavlor::SetSettings(settings);
        }));
        ASSERT_TRUE(game.RunUntil([] { return SafeAreaPanel::bannerHeight() > 0.f; }, 2.f)) << "the banner's height is heard";
        ASSERT_NE(TestBannerView::Current(), nullptr);
        const float banner = TestBannerView::Current()->heightPixels();
        EXPECT_FLOAT_EQ(SafeAreaPanel::bannerHeight(), banner);
        game.Frames(2);

        std::string why;
        ASSERT_TRUE(UIDriver::WaitUntilReady(MainMenuView::kPlayPath, 2.f, &why)) << why;
        GameObject* play = UIDriver::Find(MainMenuView::kPlayPath, &why);
        ASSERT_NE(play, nullptr) << why;
        Vector2 centre;
        ASSERT_TRUE(UIDriver::Centre(MainMenuView::kPlayPath, centre, &why)) << why;
        const float pixelsPerUnit = banner / TestBannerView::kHeight;
        const float halfHeight = 0.5f * play->GetComponent<RectTransform>()->rect().height * pixelsPerUnit;
        EXPECT_GT(centre.y - halfHeight, banner) << "the play control lies wholly above the banner";

        ASSERT_TRUE(UIDriver::Tap(kStrip, &why)) << why;
        game.Frames(10);
        EXPECT_EQ(game.General()->State(), GameState::Menu) << "a tap on the banner starts nothing under it";

        Tavlor::Reset();  // the banner goes
        game.Frames(2);
        EXPECT_EQ(SafeAreaPanel::bannerHeight(), 0.f);
    }
    Screen::SetSize(width, height);
}

}  // namespace
