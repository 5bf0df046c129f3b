#include "app/GameSetup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DemoScene.h"
#include "game/config/Assets.h"
#include "game/config/Localization.h"
#include "game/config/PublisherSettingsFile.h"
#include "game/config/UiThemeFile.h"
#include "game/core/GameScenes.h"
#include "game/gameplay/GameplaySetup.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/leaderboard/LeaderboardSetup.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/ThemeCatalogue.h"
#include "game/level/LevelScenes.h"
#include "game/level/LevelTemplates.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/FreeGiftManager.h"
#include "game/retention/PickupEventsSettingsModel.h"
#include "game/retention/RetentionSetup.h"
#include "game/services/FeedbackScenes.h"
#include "game/services/FpsController.h"
#include "game/services/QualityAssets.h"
#include "game/services/BatchingScenes.h"
#include "game/services/QualityScenes.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopSetup.h"
#include "game/ui/GameUiSetup.h"
#include "game/ui/SettingsThemeData.h"

bool GameSetup::Prepare(const CommandLine& cl, std::string& error) {
    if (!cl.assetsDir.empty()) Assets::SetRoot(cl.assetsDir);
    if (!cl.publisherSettings.empty()) {
        std::string why;
        if (!PublisherSettingsFile::Load(cl.publisherSettings, why)) Debug::LogError(why);
    }
    // A missing or broken texts table is logged and the game runs on, showing keys.
    Localization::Load();
    if (!ShopCatalogue::Load(Assets::Path("skins.json"), error)) return false;
    if (!CurrencyBonusLevelConfig::Load(Assets::Path("bonus_levels.json"), error)) return false;
    if (!UiThemeFile::LoadShipped(error)) return false;
    // The pickup events' settings (the free gift reads its pause there): a
    // broken file is one error line and the defaults stay.
    if (std::string why; !PickupEventsSettingsModel::Load(Assets::Path("retention/pickup_events.json"), why))
        Debug::LogError(why);
    // The daily rewards' schedule: a broken file is one error line and the
    // feature stays off, its stored state untouched.
    if (std::string why; !DailyRewardsSettingsModel::Load(Assets::Path("retention/daily_rewards.json"), why))
        Debug::LogError(why);
    // The free gift's levels and cards: a broken file is one error line and no gift is offered.
    if (std::string why; !FreeGiftManager::Load(Assets::Path("retention/free_gift.json"), why)) Debug::LogError(why);
    // A broken leaderboard file is one error line: the win screen then keeps
    // its normal layout and the top-players overlay stays away.
    LeaderboardConfig::Shared();
    // The settings kit's colours: a missing or broken file is one error line,
    // and the kit shows in its own colours.
    SettingsThemeData::All();
    // A broken level catalogue, tier or theme file would start a level that
    // cannot be built or drawn; each has already logged its one error line.
    if (!QualityAssets::Shared() || !LevelCatalogue::Shared() || !ThemeCatalogue::Shared()) {
        error.clear();
        return false;
    }
    if (!RegisterScenes(cl, error)) return false;
    // A template the catalogue names and nothing registers would be left out
    // of every level without a word: refused here, once all are registered
    // (the level's own, which every level manager registers again, included).
    const LevelCatalogue* catalogue = LevelCatalogue::Shared();
    LevelTemplates::Register(catalogue->m_Templates);
    error = catalogue->UnregisteredTemplate();
    return error.empty();
}

bool GameSetup::RegisterScenes(const CommandLine& cl, std::string& error) {
    if (cl.quality && !FpsController::SetQualityOverride(*cl.quality, error)) return false;

    // Contributors run in this order when a scene is built: the quality tier
    // first, so the level's objects find it.
    GameScenes::Register();
    QualityScenes::Register();
    BatchingScenes::Register(cl.batching);
    // Sound and haptics next, so every object of the level finds its players.
    FeedbackScenes::Register();
    LevelScenes::Register();
    GameplaySetup::Register();
    // The play control right after the level run, as the level expects it.
    GameUiSetup::RegisterStartScreen();
    // The gates and obstacles the level generator builds from.
    ObstacleTemplates::Register();
    ShopSetup::Register();
    RetentionSetup::Register();
    LeaderboardSetup::Register();
    GameUiSetup::Register();
    RegisterDemoScene();
    return true;
}

void GameSetup::StartFirstScene(const CommandLine& cl) {
    if (cl.scene == "demo") {
        SceneManager::LoadSceneNow("demo");
        return;
    }
    GameScenes::StartLauncher();
}
