// The win screen's skin gauge: the count from start to target (never past
// it, capped at 100 %, the callback once), which skin it heads for and the
// percentages a level moves it across, and on the real win screen the
// gauge reaching a skin and its popup wearing it.
#include "tests/game/ui/GameView.h"

#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/FeatureManager.h"
#include "game/config/Localization.h"
#include "game/core/StarManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/SkinUnlockPopUp.h"
#include "game/ui/SkinUnlockProgress.h"
#include "game/ui/WinView.h"
#include "tests/game/shop/ShopTestCatalogue.h"

namespace {
using namespace game_view;

struct GaugeCase {
    int start, finish;
    std::string first;  // shown at once
    int end;            // where it settles
    int unlocked;       // calls of onUnlocked
};

class SkinGauge : public ::testing::TestWithParam<GaugeCase> {
protected:
    void SetUp() override {
        LevelHarness::Clean();
        Localization::Load();
    }
    void TearDown() override { LevelHarness::Clean(); }
};

TEST_P(SkinGauge, CountsOnePercentAStepToItsTargetAndStopsThere) {
    const GaugeCase c = GetParam();
    ::Canvas* canvas = UIBuilder::Canvas("Gauge", 0);
    SkinUnlockProgress* gauge = SkinUnlockProgress::Create(canvas->transform());
    Engine::RunHeadless(1);
    Item skin;
    skin.ID = "gauge_test";
    int unlocked = 0;
    gauge->ShowAnimation(c.start, c.finish, &skin, [&] { ++unlocked; });
    EXPECT_EQ(gauge->_progressionText->text, c.first);
    EXPECT_EQ(gauge->_iconImage->sprite, "skin_gauge_test");
    int highest = gauge->Shown(), previous = gauge->Shown();
    float seconds = 0.f;
    while (gauge->IsFilling() && seconds < 3.f) {
        Engine::RunHeadless(1, 1.f / 60.f);
        seconds += 1.f / 60.f;
        EXPECT_GE(gauge->Shown(), previous) << "the count only climbs";
        previous = gauge->Shown();
        highest = std::max(highest, gauge->Shown());
    }
    EXPECT_FALSE(gauge->IsFilling());
    EXPECT_LE(seconds, 1.1f) << "about a second for the whole count";
    EXPECT_EQ(highest, c.end) << "never past the target";
    EXPECT_EQ(gauge->_progressionText->text, std::to_string(c.end) + "%");
    EXPECT_FLOAT_EQ(gauge->_maskImage->fillAmount, static_cast<float>(c.end) / 100.f);
    Engine::RunHeadless(30);
    EXPECT_EQ(unlocked, c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinGauge,
                         ::testing::Values(GaugeCase{40, 55, "40%", 55, 0}, GaugeCase{80, 130, "80%", 100, 1},
                                           GaugeCase{-20, 10, "0%", 10, 0}, GaugeCase{50, 50, "50%", 50, 0},
                                           GaugeCase{100, 100, "100%", 100, 1}, GaugeCase{70, 30, "30%", 30, 0}));

TEST(SkinGaugeHidden, AHiddenGaugeShowsItsStartAndCountsNothing) {
    LevelHarness::Clean();
    ::Canvas* canvas = UIBuilder::Canvas("Gauge", 0);
    SkinUnlockProgress* gauge = SkinUnlockProgress::Create(canvas->transform());
    gauge->gameObject()->SetActive(false);
    int unlocked = 0;
    gauge->ShowAnimation(90, 120, nullptr, [&] { ++unlocked; });
    gauge->gameObject()->SetActive(true);
    Engine::RunHeadless(120);
    EXPECT_EQ(gauge->Shown(), 90);
    EXPECT_EQ(unlocked, 0);
    LevelHarness::Clean();
}

// Which skin the gauge heads for, on the small catalogue (cups c0 10, c1 15,
// c2 20 ...; balls b0 10, b1 offer, b2 20 ...; hands h0 8, h1 18 ...).
struct TargetCase {
    const char* name;
    std::vector<std::string> owned;  // besides the default skins
    int start, end;
    bool coinsPayCups;
    std::string item;  // "" = no gauge
    int from, to;
};

class SkinGaugeTarget : public ::testing::TestWithParam<TargetCase> {
protected:
    void SetUp() override {
        LevelHarness::Clean();
        std::string error;
        ASSERT_TRUE(ShopCatalogue::LoadFromText(TestCatalogueText(), "test", error)) << error;
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    }
    void TearDown() override {
        LevelHarness::Clean();
        ShopCatalogue::Clear();
    }
};

TEST_P(SkinGaugeTarget, HeadsForTheSkinThePlayerWasEarningWhenTheLevelBegan) {
    const TargetCase c = GetParam();
    RemoteConfigLoader::CurrencyConfig.IsEnabled = c.coinsPayCups;
    ShopManager* shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    for (const std::string& id : c.owned) PlayerPrefs::SetInt("Unlocked_" + id, 1);
    const SkinUnlockProgress::Target t = SkinUnlockProgress::TargetFor(*shop, c.start, c.end);
    EXPECT_EQ(t.item ? t.item->ID : "", c.item);
    EXPECT_EQ(t.from, c.from);
    EXPECT_EQ(t.to, c.to);
}

std::vector<std::string> AllBut(const std::string& id) {
    std::vector<std::string> out;
    for (const char* s : {"c1", "c2", "c3", "c4", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "h1", "h2"})
        if (s != id) out.push_back(s);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinGaugeTarget,
    ::testing::Values(
        // 19 -> 21 stars: c2 and b2 (20) were unlocked by this level's stars; the cup comes first.
        TargetCase{"ReachedThisLevel", {"c1", "h1", "c2", "b2"}, 19, 21, false, "c2", 90, 110},
        TargetCase{"FirstSteps", {}, 0, 3, false, "c1", 0, 20},
        // The dearest ball owned (25) is above the next cup's price (15): 0 %.
        TargetCase{"PriceBelowLastUnlock", {"b2", "b3"}, 30, 31, false, "c1", 0, 0},
        TargetCase{"OnlyAnOfferSkinLeft", AllBut("b1"), 200, 210, false, "", 0, 0},
        // Coins pay for cups: the gauge heads for a ball and no cup is its lower end.
        TargetCase{"CoinsPayForCups", {"c1", "c2", "h1", "b2"}, 19, 21, true, "b2", 95, 105}),
    [](const auto& info) { return std::string(info.param.name); });

// The real win screen: the level's stars reach a skin, the gauge fills to
// 100 % and its popup wears the skin.
TEST(SkinGaugeOnWinScreen, ReachingASkinFillsTheGaugeAndItsPopupWearsIt) {
    std::string error;
    ASSERT_TRUE(ShopCatalogue::LoadFromText(TestCatalogueText(), "test", error)) << error;
    LevelHarness h;
    ASSERT_TRUE(Boot(h, 1, [] {
        RemoteConfigLoader::DrawerShopConfig.Enabled = true;
        RemoteConfigLoader::DrawerShopConfig.ShowProgression = true;
        PlayerPrefs::SetInt("cumulatedstars", 19);
    }));
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f) && h.PressPlay());
    h.Release();
    GameManager* game = h.Game();
    game->m_NbrStarsCollectedBeforeLevel = 19;
    game->m_NbrStarsCollected = 2;
    StarManager::Instance()->SetCumulatedStars(21);  // credited as they are earned
    EXPECT_TRUE(ShopManager::Instance()->IsUnlocked(ShopManager::Instance()->GetItem("c2")));
    game->m_ScoreBuffer = 130;
    game->GameWin();
    WinView* view = WinView::Instance();
    ASSERT_TRUE(view && h.RunUntil([&] { return view->IsShown(); }, 3.f));
    SkinUnlockProgress* gauge = view->m_UnlockProgress;
    ASSERT_TRUE(gauge->gameObject()->activeInHierarchy());
    EXPECT_EQ(gauge->_iconImage->sprite, "skin_c2");
    EXPECT_EQ(gauge->_progressionText->text, "90%");
    const std::string equip = "Popups/" + std::string(SkinUnlockPopUp::kName) + "/Window/Card/Column/Equip";
    ASSERT_TRUE(UIDriver::WaitUntilReady(equip, 3.f, &error)) << error;
    EXPECT_EQ(gauge->_progressionText->text, "100%");
    ASSERT_TRUE(UIDriver::Tap(equip, &error)) << error;
    h.Frames(30);
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Cup"), "c2");
    EXPECT_FALSE(PopupService::Instance()->IsOpen());
    h.Shutdown();
    ShopCatalogue::Clear();
}
}  // namespace
