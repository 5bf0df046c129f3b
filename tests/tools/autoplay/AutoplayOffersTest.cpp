// The built-in player and the offers, in process: with no publisher settings
// no advert is ever available, no placeholder shows, the game is never
// Paused and no offer button is ever up over 30 levels; with test adverts
// the thrifty player answers every between-steps offer with its play button,
// takes no video, and every level ends.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UiTheme.h"
#include "game/config/UiThemeFile.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/gameplay/GameplaySetup.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/level/LevelScenes.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/RetentionSetup.h"
#include "game/services/QualityScenes.h"
#include "game/shop/ShopSetup.h"
#include "game/ui/GameUiSetup.h"
#include "game/ui/MiddleRectAd.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/config/RemoteConfigLoader.h"
#include "tools/autoplay/AutoplayRunner.h"

namespace {
struct Seen {
    int available = 0, placeholders = 0, pausedFrames = 0, offerButtons = 0, rectangleFrames = 0;
};
Seen g_Seen;

// Looks at every frame of the game scene.
class OfferWatcher : public Component {
public:
    void Update() override {
        if (Tavlor::IsRewardedVideoAvailable() || Tavlor::IsInterstitialAvailable()) ++g_Seen.available;
        if (Tavlor::IsShowingTestAdvert()) ++g_Seen.placeholders;
        if (MiddleRectAd* mrec = MiddleRectAd::Instance(); mrec && mrec->IsOpen()) ++g_Seen.rectangleFrames;
        if (GeneralManager* g = GeneralManager::Instance(); g && g->State() == GameState::Paused) ++g_Seen.pausedFrames;
        for (const char* path : {RVAddMoreBallsView::kStartOfferPath, RVAddMoreBallsView::kInterStepPath,
                                 RVAddMoreBallsView::kPlayPath, RVAddMoreBallsView::kResumePath}) {
            std::string quiet;
            GameObject* button = UIDriver::Find(path, &quiet);
            if (button && button->activeInHierarchy()) ++g_Seen.offerButtons;
        }
    }
};

void Scenes() {
    AutoplayRunner::RegisterStandardScenes();
    GameScenes::AddGameContributor("offer_watcher", [] { GameObject::Create("OfferWatcher")->AddComponent<OfferWatcher>(); });
}
}  // namespace

TEST(AutoplayOffers, WithoutSettingsNoAdvertOfferOrPauseEverShows) {
    Debug::SetLevel(LogLevel::Warning);
    Tavlor::Reset();
    g_Seen = {};
    AutoplayOptions o;
    o.seed = 7;
    o.registerScenes = Scenes;
    AutoplayRunner runner(o);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    int finished = 0;
    for (int i = 0; i < 30; ++i) finished += runner.PlayLevel().finished ? 1 : 0;
    EXPECT_EQ(finished, 30);
    EXPECT_EQ(g_Seen.available, 0);
    EXPECT_EQ(g_Seen.placeholders, 0);
    EXPECT_EQ(g_Seen.pausedFrames, 0);
    EXPECT_EQ(g_Seen.offerButtons, 0);
}

TEST(AutoplayOffers, WithTestAdvertsTheThriftyPlayerPressesPlayBetweenStepsAndClosesTheRectangle) {
    // Without and with the inactivity rectangle (after a second idle it opens
    // between pours, over the offer and over the end screens).
    for (const bool rectangle : {false, true}) {
        Debug::SetLevel(LogLevel::Warning);
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        PublisherSettings s;
        s.TestAds = true;
        Tavlor::SetSettings(s);
        RemoteConfigLoader::NativeAdsConfig.InactivityAd = rectangle;
        RemoteConfigLoader::NativeAdsConfig.SecondsBeforeInactivity = 1.f;
        g_Seen = {};
        AutoplayOptions o;
        o.seed = 7;
        o.registerScenes = Scenes;
        AutoplayRunner runner(o);
        std::string error;
        ASSERT_TRUE(runner.Start(error)) << error;
        LogCapture log;
        for (int i = 0; i < 4; ++i) {
            const LevelRunResult r = runner.PlayLevel();
            EXPECT_TRUE(r.finished) << "level " << r.level << (rectangle ? " with the rectangle" : "");
        }
        EXPECT_GT(g_Seen.pausedFrames, 0) << "the between-steps offers came";
        EXPECT_EQ(g_Seen.rectangleFrames > 0, rectangle);
        EXPECT_EQ(log.Count("test advert: rewarded"), 0) << "and no video was taken";
        EXPECT_EQ(log.Count("autoplay:"), 0) << "no press failed";
    }
    Tavlor::Reset();
    RemoteConfigLoader::ResetToDefaults();
}
