// Card screens due on the same menu entry, on the real game: the daily
// rewards' overview (a new day's card to claim) and the resting bonus's
// panel (a player back after a day away) take turns, never both on screen,
// each passed by taps as a finger would, and each stores what it stores
// when shown alone.
#include "tests/game/ui/GameView.h"

#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIDriver.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/Progression.h"
#include "game/retention/ChooseRewardScreen.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/DailyRewardsController.h"
#include "game/retention/DailyRewardsOverviewScreen.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/RestingBonusController.h"
#include "game/retention/TimeController.h"
#include "game/ui/MainMenuView.h"

namespace {
using namespace game_view;

constexpr int64_t kNow = 1740819600;  // 2025-03-01 09:00:00 UTC

struct MenuCardScreensTest : ::testing::Test {
    void TearDown() override {
        DeviceClock::UseSystemClock();
        DailyRewardsController::mainMenuOpenedCount = 0;
        DailyRewardsSettingsModel::Clear();
    }
    LevelHarness h;
};

TEST_F(MenuCardScreensTest, TheDailyOverviewAndTheRestingBonusDueTogetherShowOneAfterTheOther) {
    ASSERT_TRUE(Boot(h, 3, [] {
        DeviceClock::SetRunning(kNow);
        std::string error;
        if (!DailyRewardsSettingsModel::Load(Assets::Path("retention/daily_rewards.json"), error)) ADD_FAILURE() << error;
        Progression::SetLevel(6);
        RemoteConfigLoader::GeneralConfig.IsDailyRewardsEnabled = true;
        RemoteConfigLoader::RestingBonusConfig.IsEnabled = true;
        // This menu entry is one the overview opens by itself on.
        DailyRewardsController::mainMenuOpenedCount = 100;
        PlayerPrefs::SetString(RestingBonusController::kStartKey, TimeController::ToDateCodeText(kNow - 30 * 3600));
    }));
    auto dailyUp = [] {
        DailyRewardsOverviewScreen* o = DailyRewardsOverviewScreen::Instance();
        return o && o->IsShown();
    };
    auto restUp = [] {
        RestingBonusController* r = RestingBonusController::Instance();
        return r && r->IsOpen();
    };
    const std::string cards = std::string(ChooseRewardScreen::kCanvasName) + "/Area/ChooseRewardView/";
    const std::string card = cards + ChooseRewardView::kCardsPath + "/Card0/Rotation/Shake/Back";
    const std::string ok = cards + ChooseRewardView::kOkPath;

    // Each screen as it comes up, passed by taps; every frame, never both.
    std::vector<std::string> order;
    bool together = false;
    std::string why;
    for (int frame = 0; frame < 60 * 60 && !(order.size() == 2 && !dailyUp() && !restUp()); ++frame) {
        together = together || (dailyUp() && restUp());
        const char* up = dailyUp() ? "daily" : restUp() ? "resting" : nullptr;
        if (up && (order.empty() || order.back() != up)) order.push_back(up);
        if (frame % 6 == 0) {
            if (UIDriver::IsReady(card)) UIDriver::Tap(card, &why);
            else if (UIDriver::IsReady(ok)) UIDriver::Tap(ok, &why);
            else if (UIDriver::IsReady(DailyRewardsOverviewScreen::kClosePath)) UIDriver::Tap(DailyRewardsOverviewScreen::kClosePath, &why);
            else if (UIDriver::IsReady(RestingBonusController::kNoThanksPath)) UIDriver::Tap(RestingBonusController::kNoThanksPath, &why);
        }
        h.Frames(1);
    }
    EXPECT_FALSE(together) << "the two screens lay over one another";
    ASSERT_EQ(order.size(), 2u) << "each screen shows once: " << (order.empty() ? "none" : order[0]) << " daily open " << (DailyRewardsController::Instance() && DailyRewardsController::Instance()->IsOverviewOpen()) << " waiting " << PopupService::Instance()->waiting() << " turn " << PopupService::Instance()->openName();
    EXPECT_NE(order[0], order[1]);
    EXPECT_EQ(PopupService::Instance()->openName(), "");
    EXPECT_EQ(PopupService::Instance()->waiting(), 0);
    // What each stores: the day's card claimed, the bonus's clock restarted now.
    EXPECT_EQ(PlayerPrefs::GetInt("Ostrel_DailyRewards_claimLength", 0), 1);
    int64_t restarted = 0;
    ASSERT_TRUE(TimeController::FromDateCodeText(PlayerPrefs::GetString(RestingBonusController::kStartKey, ""), restarted, why)) << why;
    EXPECT_GE(restarted, kNow);
    h.Frames(30);
    EXPECT_TRUE(UIDriver::IsReady(MainMenuView::kPlayPath)) << UIDriver::WhyNotReady(MainMenuView::kPlayPath);
}

}  // namespace
