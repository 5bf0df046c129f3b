// The screen flow of one visit of the game scene, on the real game with a
// real store in a temporary folder, tapped through the UI driver: the menu's
// choice between the tutorial hint and the advert's offer, the screens on
// and off as play starts, the lose screen on real time and its OK, the
// settings panel showing the stored switches from its first opening and its
// privacy notice, and a hidden HUD that takes no taps.
#include "tests/game/ui/GameView.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/Progression.h"
#include "game/ui/InGameView.h"
#include "game/ui/LoseView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SettingsButtonView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/TutoView.h"

namespace {
using namespace game_view;

// Each test boots the real game through its own harness, and BootAt returns true only once the
// first step stands and the play button can be tapped, so a test may tap straight away. Tests that
// loop over several cases shut the harness down themselves before booting again.
struct MenuFlowTest : ::testing::Test {
    // The hook is static and the first test stores a lambda in it that refers to a local counter,
    // so it is emptied before another test can call it.
    void TearDown() override { MenuManager::IsRewardedVideoAvailable = nullptr; }
    // The game at `level`, in its menu with the level built.
    bool BootAt(int level, std::function<void()> before = nullptr) {
        // The level is stored before `before` runs, so a test's own setup has the last word. The
        // wait for the menu is tried only if the boot itself succeeded.
        return Boot(h, 3, [level, before] {
            Progression::SetLevel(level);
            if (before) before();
        }) && h.RunUntil([this] { return h.Game()->m_CurrentStep == 0 && UIDriver::IsReady(MainMenuView::kPlayPath); }, 10.f);
    }
    bool Play() {
        if (!h.PressPlay()) return false;
        h.Release();
        return true;
    }
    LevelHarness h;
};

// The counter inside the hook shows how often the menu asks. At level 2 it must not ask even
// though a video is available; at level 3 it asks once, and the answer decides whether the hint
// shows.
TEST_F(MenuFlowTest, TheAdvertIsAskedForOnlyFromLevel3AndTheHintShowsWithoutOne) {
    struct Case {
        int level;
        bool available;
        int asked;
        bool hint;
    };
    for (const Case c : {Case{2, true, 0, true}, Case{3, false, 1, true}, Case{3, true, 1, false}}) {
        int asked = 0;
        MenuManager::IsRewardedVideoAvailable = [&asked, c] {
            ++asked;
            return c.available;
        };
        ASSERT_TRUE(BootAt(c.level));
        // Half a second gives a repeated question time to show up in the counter and lets the
        // alpha settle, since it is compared with exactly 1 or 0 below.
        h.RunSeconds(0.5f);
        EXPECT_EQ(asked, c.asked) << "level " << c.level;
        ASSERT_NE(TutoView::Instance(), nullptr);
        EXPECT_EQ(TutoView::Instance()->m_Visible, c.hint) << "level " << c.level;
        EXPECT_EQ(TutoView::Instance()->m_Group->alpha, c.hint ? 1.f : 0.f) << "level " << c.level;
        // The game stops here, while the counter that the hook refers to is still in scope.
        h.Shutdown();
    }
}

TEST_F(MenuFlowTest, PlayStartsTheLevelInTheSameTouchAndTheMenuGivesWayToTheHud) {
    ASSERT_TRUE(BootAt(1));
    EXPECT_TRUE(UIDriver::IsReady(SettingsButtonView::kButtonPath));
    ASSERT_TRUE(InGameView::Instance()->IsShown()) << "the HUD is up once the goals are set, under the menu";
    EXPECT_EQ(InGameView::Instance()->m_TextLevel1->text, "Level 1");
    EXPECT_FALSE(InGameView::Instance()->m_ButtonReplay->activeSelf());

    // PressPlay leaves the touch down. The cup's held state therefore has to be checked before
    // Release.
    ASSERT_TRUE(h.PressPlay());
    EXPECT_TRUE(h.Playing()) << "the press starts the level";
    EXPECT_TRUE(h.Player()->m_IsPressedDown) << "and the same touch holds the cup";
    h.Release();
    h.RunSeconds(0.4f);
    EXPECT_FALSE(MainMenuView::Instance()->m_Visible);
    EXPECT_FALSE(TutoView::Instance()->m_Visible);
    EXPECT_FALSE(UIDriver::IsReady(SettingsButtonView::kButtonPath));
    EXPECT_TRUE(UIDriver::IsReady(InGameView::kReplayPath));
}

TEST_F(MenuFlowTest, TheNativeAdvertShowsInTheMenuOnlyWhenItReplacesTheCrossPromotion) {
    for (bool replace : {false, true}) {
        ASSERT_TRUE(BootAt(1, [replace] {
            RemoteConfigLoader::NativeAdsConfig.ReplaceXPromo = replace;
            // An advert placed in the menu, hidden until the flow shows it.
            GameScenes::AddGameContributor("test_native_ad", [] {
                // The advert starts inactive, so finding it active in the menu can only be the
                // flow's doing.
                GameObject* ad = GameObject::Create("NativeAd");
                ad->SetActive(false);
                if (MenuManager* menu = World::FindObjectOfType<MenuManager>(true)) menu->NativeAd = ad;
            });
        }));
        GameObject* ad = MenuManager::Instance()->NativeAd.get();
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->activeSelf(), replace);
        ad->SetActive(true);  // the flow leaves it alone when it does not replace the promotion
        // The advert is active at this point in both rounds. Starting play must switch it off when
        // it replaces the promotion, and must leave it on when it does not.
        ASSERT_TRUE(Play());
        EXPECT_EQ(ad->activeSelf(), !replace);
        h.Shutdown();
    }
}

TEST_F(MenuFlowTest, TheLoseScreenFollowsALossOnRealTimeAndReloadsAfterThreeSeconds) {
    // Both scales would expose a delay that ran on game time: at 0 the screen would never come,
    // and at 2 a half-second delay would be over after 0.25 s, before the first check at 0.45 s.
    for (float scale : {0.f, 2.f}) {
        ASSERT_TRUE(BootAt(1));
        ASSERT_TRUE(Play());
        // Booting loads scenes too, so the count is taken here and later compared as a difference.
        const int loads = SceneManager::LoadCount();
        h.Game()->m_ScoreBuffer = 12;
        h.Game()->GameLose();
        Time::SetTimeScale(scale);
        h.RunSeconds(0.45f);
        EXPECT_FALSE(LoseView::Instance()->m_Visible) << "time scale " << scale;
        EXPECT_TRUE(InGameView::Instance()->IsShown());
        // Together the two waits put the lose screen's arrival between 0.45 and 0.55 s after the
        // loss.
        h.RunSeconds(0.1f);
        EXPECT_TRUE(LoseView::Instance()->m_Visible) << "time scale " << scale;
        EXPECT_FALSE(InGameView::Instance()->IsShown());
        EXPECT_EQ(LoseView::Instance()->m_Progress->text, "12 / 50");
        // 0.45 + 0.1 + 2.85 gives 3.4 s since the loss with no load yet; the next 0.1 s brings it
        // to 3.5 s, by which time the reload must have been asked for. That is half a second for
        // the screen and three seconds on it.
        h.RunSeconds(2.85f);
        EXPECT_EQ(SceneManager::LoadCount(), loads) << "time scale " << scale;
        EXPECT_FALSE(SceneManager::IsLoadPending());
        h.RunSeconds(0.1f);
        // The load may still be waiting or may already have run by this frame, and either one
        // counts.
        EXPECT_TRUE(SceneManager::IsLoadPending() || SceneManager::LoadCount() > loads) << "time scale " << scale;
        // The time scale is shared by the whole process, so it goes back to 1 before the next
        // round boots.
        Time::SetTimeScale(1.f);
        h.Shutdown();
    }
}

TEST_F(MenuFlowTest, OkOnTheLoseScreenReloadsAtOnceAndOnlyOnce) {
    ASSERT_TRUE(BootAt(1));
    ASSERT_TRUE(Play());
    const int loads = SceneManager::LoadCount();
    h.Game()->GameLose();
    std::string why;
    ASSERT_TRUE(UIDriver::WaitUntilReady(LoseView::kOkPath, 2.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap(LoseView::kOkPath, &why)) << why;
    h.Frames(3);
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
    ASSERT_TRUE(h.RunUntil([] { return GeneralManager::Instance() && GeneralManager::Instance()->State() == GameState::Menu; }, 3.f));
    // This is longer than the three seconds after which the lose screen reloads by itself, so a
    // sequence that outlived its scene would raise the count to loads + 2.
    h.RunSeconds(3.5f);
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1) << "the pending sequence went with the scene";
}

TEST_F(MenuFlowTest, SettingsShowTheStoredSwitchesFromTheFirstOpeningAndThePrivacyNotice) {
    ASSERT_TRUE(BootAt(1, [] {
        // The two switches get opposite values before the menu is up, so a panel that showed one
        // default for both, or mixed them up, would fail.
        PlayerPrefs::SetInt("switchSon", 0);
        PlayerPrefs::SetInt("switchVibrate", 1);
    }));
    std::string why;
    ASSERT_TRUE(UIDriver::Tap(SettingsButtonView::kButtonPath, &why)) << why;
    ASSERT_TRUE(UIDriver::WaitUntilReady(SettingsView::kSoundPath, 1.f, &why)) << why;
    SettingsView* settings = SettingsView::Instance();
    EXPECT_EQ(settings->m_ButtonSound->sprite, "icon_sound_off");
    EXPECT_EQ(settings->m_ButtonVibrate->sprite, "icon_vibration_on");

    ASSERT_TRUE(UIDriver::Tap(SettingsView::kSoundPath, &why)) << why;
    h.Frames(3);
    // The fallback of -1 tells a key that was never stored from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("switchSon", -1), 1);
    EXPECT_EQ(settings->m_ButtonSound->sprite, "icon_sound_on");
    ASSERT_TRUE(UIDriver::Tap(SettingsView::kVibratePath, &why)) << why;
    h.Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("switchVibrate", -1), 0);
    EXPECT_EQ(settings->m_ButtonVibrate->sprite, "icon_vibration_off");

    // The local facade says privacy rules apply: the button is there and opens the notice.
    ASSERT_TRUE(UIDriver::Tap(SettingsView::kPrivacyPath, &why)) << why;
    const std::string ok = SettingsView::kPrivacyOkPath;
    ASSERT_TRUE(UIDriver::WaitUntilReady(ok, 1.f, &why)) << why;
    GameObject* body = UIDriver::Find("Popups/PrivacyNotice/Window/Panel/Margin/Column/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetComponent<Text>()->text.find("on this device only"), std::string::npos);
    ASSERT_TRUE(UIDriver::Tap(ok, &why)) << why;
    // No popup may be left open when the panel's own close button is tapped next.
    ASSERT_TRUE(h.RunUntil([] { return !PopupService::Instance()->IsOpen(); }, 1.f));

    ASSERT_TRUE(UIDriver::Tap(SettingsView::kClosePath, &why)) << why;
    h.RunSeconds(0.4f);
    EXPECT_FALSE(settings->m_Visible);
    EXPECT_EQ(settings->m_Group->alpha, 0.f);
    EXPECT_TRUE(UIDriver::IsReady(MainMenuView::kPlayPath));
}

TEST_F(MenuFlowTest, AHiddenHudTakesNoTapAndAShownOneRestartsTheLevel) {
    ASSERT_TRUE(BootAt(1));
    ASSERT_TRUE(Play());
    h.RunSeconds(0.5f);
    InGameView* hud = InGameView::Instance();
    Vector2 replay;
    std::string why;
    // The button's place is read while it is still shown. After hiding, the press goes to that
    // point on the screen and not through a tap by path, so the hidden HUD itself has to ignore
    // it.
    ASSERT_TRUE(UIDriver::Centre(InGameView::kReplayPath, replay, &why)) << why;
    hud->Hide();
    h.Frames(1);
    EXPECT_FALSE(UIDriver::IsReady(InGameView::kReplayPath));
    const int loads = SceneManager::LoadCount();
    h.PressScreen(replay);
    h.Release();
    h.Frames(2);
    EXPECT_EQ(SceneManager::LoadCount(), loads);
    EXPECT_FALSE(SceneManager::IsLoadPending());

    hud->Show();
    // The button is switched on by hand, so the tap does not depend on Show doing so.
    hud->m_ButtonReplay->SetActive(true);
    h.Frames(1);
    ASSERT_TRUE(UIDriver::Tap(InGameView::kReplayPath, &why)) << why;
    h.Frames(3);
    EXPECT_GT(SceneManager::LoadCount(), loads);
}

}  // namespace
