// The inactivity rectangle on the real game: off by default; with it on, it
// opens once the player has been idle for more than SecondsBeforeInactivity
// seconds of real time, in the menu, after the level and during play with no
// ball in play; closing it puts the menu's native advert back as it was and
// restarts the idle time; moving the device clock changes nothing.
#include "tests/game/ui/GameView.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MiddleRectAd.h"

namespace {
using namespace game_view;

constexpr float kIdle = 4.f;

struct MiddleRectAdTest : ::testing::Test {
    void TearDown() override { h.Shutdown(); }
    bool BootWith(bool inactivityAd, bool replaceXPromo = false) {
        return Boot(h, 5, [=] {
            RemoteConfigLoader::NativeAdsConfig.InactivityAd = inactivityAd;
            RemoteConfigLoader::NativeAdsConfig.ReplaceXPromo = replaceXPromo;
            RemoteConfigLoader::NativeAdsConfig.SecondsBeforeInactivity = kIdle;
        }) && h.RunUntil([] { return h.Game()->m_CurrentStep == 0 && UIDriver::IsReady(MainMenuView::kPlayPath); }, 10.f);
    }
    static MiddleRectAd* Mrec() { return MiddleRectAd::Instance(); }
    static double Idle() { return Time::realtimeSinceStartup() - h.Player()->LastInputTime; }
    // Runs frames while the idle time stays at or under `seconds`, checking
    // the rectangle stays shut; then a few more frames must open it.
    static void ExpectOpensJustAfter(float seconds, const char* where) {
        while (Idle() + LevelHarness::kStep <= seconds + 1e-9) {
            h.Frames(1);
            ASSERT_FALSE(Mrec()->IsOpen()) << where << ": open after " << Idle() << " s idle";
        }
        h.Frames(3);
        EXPECT_TRUE(Mrec()->IsOpen()) << where << ": shut after " << Idle() << " s idle";
        EXPECT_TRUE(UIDriver::IsReady(MiddleRectAd::kClosePath)) << where;
    }
    static inline LevelHarness h;
};

TEST_F(MiddleRectAdTest, NeverOpensByDefault) {
    ASSERT_TRUE(BootWith(false));
    h.RunSeconds(60.f);
    EXPECT_FALSE(Mrec()->IsOpen());
}

TEST_F(MiddleRectAdTest, OpensAfterTheIdleTimeInTheMenuDuringPlayAndAfterTheLevel) {
    ASSERT_TRUE(BootWith(true));
    EXPECT_FLOAT_EQ(Mrec()->secsBeforeAd, kIdle);
    ExpectOpensJustAfter(kIdle, "in the menu");
    std::string why;
    ASSERT_TRUE(UIDriver::Tap(MiddleRectAd::kClosePath, &why)) << why;
    h.Frames(3);
    EXPECT_FALSE(Mrec()->IsOpen());
    EXPECT_LT(Idle(), 0.1) << "closing counts as activity";

    // During play, once the first pour's balls have all landed and none is in play.
    ASSERT_TRUE(h.PlayAndPourAt(AimX(h)));
    ASSERT_TRUE(h.RunUntil([] { return h.Game()->m_CurrentStep >= 1 && h.Balls() && !h.Balls()->IsBallInGame(); }, 60.f));
    EXPECT_LT(Idle(), kIdle) << "completing the step counted as activity";
    ExpectOpensJustAfter(kIdle, "during play");
    ASSERT_TRUE(UIDriver::Tap(MiddleRectAd::kClosePath, &why)) << why;
    h.Frames(3);

    // After the level, whatever is left in play.
    h.Game()->FinalCollectBall(nullptr, 0, 10, 10, true);
    h.Game()->EndGame();
    h.Frames(2);
    EXPECT_TRUE(Mrec()->GameEnded);
    h.Player()->LastInputTime = Time::realtimeSinceStartup();
    ExpectOpensJustAfter(kIdle, "after the level");
}

TEST_F(MiddleRectAdTest, ClosingRestoresTheNativeAdvertAsItWasAndTheDeviceClockChangesNothing) {
    for (bool nativeShown : {true, false}) {
        ASSERT_TRUE(BootWith(true, true));
        GameObject* native = Mrec()->NativeAd.get();
        ASSERT_NE(native, nullptr);
        EXPECT_TRUE(native->activeSelf()) << "the menu shows it when it replaces the cross promotion";
        if (!nativeShown) {
            std::string why;
            ASSERT_TRUE(UIDriver::Tap("NativeAd/SafeArea/Column/Frame/Header/Close", &why)) << why;
            h.Frames(3);
            ASSERT_FALSE(native->activeSelf()) << "its close button works";
        }
        // Hours on the device's clock are not idle time.
        DeviceClock::Advance(5 * 3600);
        h.Frames(2);
        EXPECT_FALSE(Mrec()->IsOpen());
        DeviceClock::Advance(-10 * 3600);
        ExpectOpensJustAfter(kIdle, nativeShown ? "native shown" : "native closed");
        EXPECT_FALSE(native->activeSelf()) << "hidden while the rectangle is up";
        std::string why;
        ASSERT_TRUE(UIDriver::Tap(MiddleRectAd::kClosePath, &why)) << why;
        h.Frames(3);
        EXPECT_EQ(native->activeSelf(), nativeShown);
        ExpectOpensJustAfter(kIdle, "the idle time restarted on closing");
        h.Shutdown();
    }
}

}  // namespace
