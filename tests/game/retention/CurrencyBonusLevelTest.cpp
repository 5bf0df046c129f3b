// Coin bonus levels: which levels, the announcement ahead, and the checks
// on the authored file.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Assets.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/FlightModeController.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/retention/CurrencyBonusLevelNotificationView.h"
#include "game/retention/RetentionSetup.h"

namespace {
// Builds a complete, valid file around the two values the tests vary. `levels` is pasted in as raw
// JSON, so a test can also pass entries of the wrong type or size.
std::string ConfigText(const std::string& levels, int ahead) {
    return "{\"LevelProgression\": " + levels + ", \"NotificationShowLevel\": " + std::to_string(ahead) +
           ", \"CoinPrefab\": {\"Shape\": \"Circle\", \"Pattern\": \"Ring\", \"Primary\": \"#FFCC00\", "
           "\"Secondary\": \"#C99700\"}, \"BackgroundMaterial\": {\"Top\": \"#FFE27A\", \"Bottom\": \"#FF9F1C\"}, "
           "\"ThemeData\": \"CoinRush\"}";
}

class CurrencyBonusLevelTest : public ::testing::Test {
protected:
    // The FeatureManager is created after Clean, because the engine reset inside it removes
    // existing objects.
    void SetUp() override {
        Clean();
        Debug::SetLevel(LogLevel::Warning);
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    }
    // The config and the scene contributors are static and outlive the engine's objects, so they
    // are cleared separately.
    void TearDown() override {
        Clean();
        CurrencyBonusLevelConfig::Clear();
        GameScenes::ClearContributors();
    }
    // Restoring the remote defaults also turns the bonus-level flags off again, which the dormant
    // cases count on.
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
    }
    // Loads the config first, then creates a manager that works from it. The load is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value. Each call adds
    // another manager object.
    static CurrencyBonusLevelManager* Manager(const std::string& levels, int ahead) {
        std::string error;
        EXPECT_TRUE(CurrencyBonusLevelConfig::LoadFromText(ConfigText(levels, ahead), "test", error)) << error;
        return GameObject::Create("CurrencyBonusLevelManager")->AddComponent<CurrencyBonusLevelManager>();
    }
};
}  // namespace

TEST_F(CurrencyBonusLevelTest, ListedLevelsAndMultiplesOfTheLastAreBonusLevels) {
    CurrencyBonusLevelManager* m = Manager("[5, 12, 20]", 2);
    // 5, 12 and 20 are listed; 40, 60 and 200 are multiples of 20, the last entry.
    for (int level : {5, 12, 20, 40, 60, 200}) EXPECT_TRUE(m->IsBonusLevel(level)) << level;
    // Multiples of the earlier entries do not count: 10, 25 and 30 are multiples of 5, and 24 is a
    // multiple of 12, yet none is a bonus level.
    for (int level : {1, 4, 6, 10, 13, 21, 24, 25, 30}) EXPECT_FALSE(m->IsBonusLevel(level)) << level;
}

TEST_F(CurrencyBonusLevelTest, TheAnnouncementCountsTheLevelsToTheNextBonus) {
    struct Case {
        int level, ahead;
        bool shown;
        int levelsLeft;
        const char* text;
    };
    // `ahead` is the widest gap that is still announced. From level 37 the next bonus is 40, three
    // levels on, so it is hidden with 2 and shown with 3. Level 6 is six short of 12, and level 1
    // is four short of 5, so both stay silent.
    const Case cases[] = {
        {3, 2, true, 2, "2 levels until bonus"},  {4, 2, true, 1, "1 level until bonus"},
        {10, 2, true, 2, "2 levels until bonus"}, {18, 2, true, 2, "2 levels until bonus"},
        {19, 2, true, 1, "1 level until bonus"},  {37, 2, false, 0, ""},
        {37, 3, true, 3, "3 levels until bonus"}, {38, 2, true, 2, "2 levels until bonus"},
        {1, 2, false, 0, ""},                     {6, 2, false, 0, ""},
        {20, 2, false, 0, ""},  // 20 levels to the next multiple
    };
    for (const Case& c : cases) {
        // The window is part of the file, so each case loads its own config and makes a new
        // manager.
        CurrencyBonusLevelManager* m = Manager("[5, 12, 20]", c.ahead);
        // Starting from -1 proves that the call writes the count even when it returns false, where
        // 0 is expected.
        int left = -1;
        EXPECT_EQ(m->CanShowNotification(c.level, left), c.shown) << c.level;
        EXPECT_EQ(left, c.levelsLeft) << c.level;
        if (c.shown) {
            EXPECT_EQ(CurrencyBonusLevelNotificationView::NotificationText(left), c.text);
        }
    }
}

TEST_F(CurrencyBonusLevelTest, AnEmptyListMakesNoBonusLevelAndNoAnnouncement) {
    // With no entries there is no last one to take multiples of, so even a window of 5 levels
    // finds nothing to announce.
    CurrencyBonusLevelManager* m = Manager("[]", 5);
    int left = -1;
    for (int level : {1, 5, 20, 100}) {
        EXPECT_FALSE(m->IsBonusLevel(level));
        EXPECT_FALSE(m->CanShowNotification(level, left));
        EXPECT_EQ(left, 0);
    }
}

TEST_F(CurrencyBonusLevelTest, ABonusLevelIsActiveOnlyWithOneOfItsFlags) {
    CurrencyBonusLevelManager* m = Manager("[5, 12, 20]", 2);
    // IsActive takes the level from Progression, so changing it there is enough and the manager
    // need not be rebuilt.
    Progression::SetLevel(12);
    EXPECT_FALSE(m->IsActive());  // every flag off: dormant
    RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelEnabled = true;
    EXPECT_TRUE(m->IsActive());
    // The first flag goes off before the second comes on, to show that either one is enough by
    // itself.
    RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelEnabled = false;
    RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelV2Enabled = true;
    EXPECT_TRUE(m->IsActive());
    // The flag is still on here, but 13 is no bonus level: both conditions must hold.
    Progression::SetLevel(13);
    EXPECT_FALSE(m->IsActive());
}

TEST_F(CurrencyBonusLevelTest, ABadFileIsRefusedNamingTheField) {
    struct Case {
        std::string text;
        const char* named;
    };
    // The list must rise strictly, so the equal pair [5, 5] fails just as [5, 20, 12] does. 1e39
    // is a valid JSON number too large for an int, and must be refused rather than converted. The
    // cases with `replace` find the offset in a second, identical text, and their lengths 4, 7 and
    // 10 cover the old value exactly.
    const Case cases[] = {
        {ConfigText("[5, 12, 0]", 2), "LevelProgression[2] must be a whole number from 1 to 100000 (is 0)"},
        {ConfigText("[5, 12, -20]", 2), "LevelProgression[2] must be a whole number from 1"},
        {ConfigText("[5, 1e39]", 2), "LevelProgression[1] must be a whole number"},
        {ConfigText("[5, 20, 12]", 2), "LevelProgression[2] must be above the entry before it (20)"},
        {ConfigText("[5, 5]", 2), "LevelProgression[1] must be above"},
        {ConfigText("[5, \"x\"]", 2), "LevelProgression[1] must be a whole number"},
        {ConfigText("[5]", -1), "NotificationShowLevel must be a whole number from 0 to 100"},
        {ConfigText("[5]", 2147483647), "NotificationShowLevel must be"},
        {ConfigText("[5]", 2).replace(ConfigText("[5]", 2).find("Ring"), 4, "Wavy"), "CoinPrefab.Pattern must be"},
        {ConfigText("[5]", 2).replace(ConfigText("[5]", 2).find("#FFE27A"), 7, "yellow"), "BackgroundMaterial.Top"},
        {ConfigText("[5]", 2).replace(ConfigText("[5]", 2).find("\"CoinRush\""), 10, "\"\""), "ThemeData must be the name"},
        {"{\"LevelProgression\": [5]}", "NotificationShowLevel is missing"},
        {"{\"LevelProgression\": [5], \"Levels\": 3}", "Levels is not a key"},
        {"{", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CurrencyBonusLevelConfig::LoadFromText(c.text, "bonus_levels.json", error)) << c.named;
        // Every message opens with the name passed to the loader, so the author knows which file
        // to mend.
        EXPECT_NE(error.find("Bonus levels \"bonus_levels.json\": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // A refused file never becomes the current config, not even in part.
        EXPECT_EQ(CurrencyBonusLevelConfig::Current(), nullptr);
    }
}

TEST_F(CurrencyBonusLevelTest, TheShippedFileLoads) {
    std::string error;
    ASSERT_TRUE(CurrencyBonusLevelConfig::Load(Assets::Path("bonus_levels.json"), error)) << error;
    ASSERT_NE(CurrencyBonusLevelConfig::Current(), nullptr);
    EXPECT_FALSE(CurrencyBonusLevelConfig::Current()->LevelProgression.empty());
    // The last entry matters most, because the bonus levels beyond the list are its multiples.
    EXPECT_GT(CurrencyBonusLevelConfig::Current()->LevelProgression.back(), 0);
}

namespace {
// The game scene with the retention contributor, after the first frames.
class BonusBannerTest : public CurrencyBonusLevelTest {
protected:
    // The config, flag and level are set before the scene loads, so that the view finds them in
    // its first frames. A failed ASSERT leaves only Build, not the test that called it.
    void Build(int level, bool flagOn) {
        std::string error;
        ASSERT_TRUE(CurrencyBonusLevelConfig::LoadFromText(ConfigText("[5, 12, 20]", 2), "test", error)) << error;
        RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelV2Enabled = flagOn;
        Progression::SetLevel(level);
        GameObject::Create("FlightModeController")->AddComponent<FlightModeController>();
        // Clearing first keeps the contributors from piling up when one test builds the scene
        // several times.
        GameScenes::ClearContributors();
        RetentionSetup::Register();
        GameScenes::Register();
        SceneManager::LoadSceneNow("game_01");
        Engine::RunHeadless(2);
        view = FindObjectOfType<CurrencyBonusLevelNotificationView>(true);
        ASSERT_NE(view, nullptr);
    }
    float BannerY() const { return view->_root->position().y; }
    bool CanvasOn() const { return view->_canvas->enabled(); }

    CurrencyBonusLevelNotificationView* view = nullptr;
};
}  // namespace

TEST_F(BonusBannerTest, TheBannerSlidesInHoldsThenSlidesOut) {
    Build(3, true);
    const float hidden = view->_defaultPosition.y;
    const float shown = view->_anchor->position().y;
    // The resting place lies below the hidden one, so the banner comes down from above.
    ASSERT_LT(shown, hidden);
    // The text and the canvas are ready after Build's two frames, before the banner starts to
    // move.
    EXPECT_EQ(view->_text->text, "2 levels until bonus");
    EXPECT_TRUE(CanvasOn());
    EXPECT_FLOAT_EQ(BannerY(), hidden);   // waits 0.5 s first
    Engine::RunHeadless(60);              // 1 s: in place
    EXPECT_NEAR(BannerY(), shown, 0.01f);
    Engine::RunHeadless(90);              // 2.5 s: still held
    EXPECT_NEAR(BannerY(), shown, 0.01f);
    Engine::RunHeadless(90);              // 4 s: gone
    EXPECT_FLOAT_EQ(BannerY(), hidden);
    EXPECT_FALSE(CanvasOn());
}

TEST_F(BonusBannerTest, StartingToPlayHidesABannerStillOnScreen) {
    Build(4, true);
    EXPECT_EQ(view->_text->text, "1 level until bonus");
    // After a second the banner is in place and would still be held at 2.5 s.
    Engine::RunHeadless(60);
    GeneralManager::Instance()->StartGame();
    // Only about 1.7 s have passed by the end of these frames, so it is StartGame that hid the
    // banner, not its own timing.
    Engine::RunHeadless(40);
    EXPECT_FLOAT_EQ(BannerY(), view->_defaultPosition.y);
    EXPECT_FALSE(CanvasOn());
}

TEST_F(BonusBannerTest, NoBannerWhenDormantOrOnTheBonusLevelItself) {
    // Level 3 is within the window but the flag is off. Level 5 is itself a bonus level. Level 8
    // is four levels short of 12, outside the window of 2.
    for (auto [level, flag] : {std::pair{3, false}, std::pair{5, true}, std::pair{8, true}}) {
        Build(level, flag);
        Engine::RunHeadless(60);
        EXPECT_FALSE(CanvasOn()) << level;
        EXPECT_EQ(view->_text->text, "") << level;
        Engine::Reset();
        // The engine reset removed the FeatureManager made in SetUp, and the next Build needs one.
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    }
}
