// The built-in player with the shop, its win-screen gauge and the
// unlocked-skin prompt on: it never shops, closes the gauge's skin popup,
// turns the prompt's free card and presses OK, and every level goes on to
// the next; the skins the stars reached are owned, the worn ball unchanged.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiTheme.h"
#include "game/config/Assets.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/UiThemeFile.h"
#include "game/core/GameScenes.h"
#include "game/core/Progression.h"
#include "game/gameplay/GameplaySetup.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/level/LevelScenes.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/RetentionSetup.h"
#include "game/services/QualityScenes.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopSetup.h"
#include "engine/core/GameObject.h"
#include "game/ui/GameUiSetup.h"
#include "game/ui/SkinUnlockedManager.h"
#include "tools/autoplay/AutoplayRunner.h"

namespace {
int g_PromptFrames = 0;

// Counts the frames the unlocked-skin prompt is up.
class PromptWatcher : public Component {
public:
    void Update() override {
        if (SkinUnlockedManager* prompt = SkinUnlockedManager::Instance(); prompt && prompt->IsShowing()) ++g_PromptFrames;
    }
};

void Scenes() {
    std::string error;
    if (!ShopCatalogue::Current() && !ShopCatalogue::Load(Assets::Path("skins.json"), error)) Debug::LogError(error);
    AutoplayRunner::RegisterStandardScenes();
    GameScenes::AddGameContributor("prompt_watcher", [] { GameObject::Create("PromptWatcher")->AddComponent<PromptWatcher>(); });
}
}  // namespace

TEST(AutoplayShop, ThePlayerPassesTheSkinPopupAndThePromptAndEveryLevelGoesOn) {
    Debug::SetLevel(LogLevel::Warning);
    g_PromptFrames = 0;
    Tavlor::Reset();
    RemoteConfigLoader::ResetToDefaults();
    RemoteConfigLoader::DrawerShopConfig.Enabled = true;
    RemoteConfigLoader::DrawerShopConfig.ShowProgression = true;
    RemoteConfigLoader::GeneralConfig.IsSkinUnlockedPromptEnabled = true;
    AutoplayOptions o;
    o.seed = 7;
    o.registerScenes = Scenes;
    AutoplayRunner runner(o);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    LogCapture log;
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(runner.PlayLevel().finished) << "level " << i + 1;
    EXPECT_EQ(Progression::Level(), 9) << "every level was won and went on";
    EXPECT_GT(g_PromptFrames, 0) << "a skin was reached and offered";
    EXPECT_EQ(log.Count("autoplay: "), 0) << "no screen held the player up";
    EXPECT_EQ(PlayerPrefs::GetInt("Unlocked_ball_cherry", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Ball"), "ball_classic") << "the player never wears a skin itself";
    RemoteConfigLoader::ResetToDefaults();
}
