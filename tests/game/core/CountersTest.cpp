// The stored counters: keys, defaults, first-read writes, and the wallet's
// arithmetic.
#include <climits>
#include <functional>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ICoinCounterView.h"
#include "game/core/MoneyManager.h"
#include "game/core/NbrDePartie.h"
#include "game/core/Progression.h"
#include "game/core/StarManager.h"

namespace {
// Records the calls a coin manager makes on its counter. The starting values differ from what a
// call leaves behind: visible begins true so that a Hide shows, and shownValue begins at -1, which
// no test here uses as a total.
class FakeCoinCounter : public Component, public ICoinCounterView {
public:
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Initialize(int value) override { shownValue = value; }
    void UpdateValue(int value) override {
        shownValue = value;
        // Only UpdateValue counts as a pop, so a total set through Initialize can be told apart
        // from one that was changed later.
        ++pops;
    }
    bool visible = true;
    int shownValue = -1;
    int pops = 0;
};
}  // namespace

TEST_F(GameTest, FreshStoreCreatesTheProgressionKeysOnlyOnFirstRead) {
    auto* money = GameObject::Create("M")->AddComponent<MoneyManager>();
    auto* stars = GameObject::Create("S")->AddComponent<StarManager>();
    auto* coins = GameObject::Create("C")->AddComponent<CurrencyManager>();

    // This has to come before the Level() call below, because that read itself writes the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(Progression::Level(), 1);
    EXPECT_EQ(Progression::World(), 1);
    EXPECT_EQ(Progression::LevelInsideWorld(), 1);
    for (const char* key : {"level", "world", "levelInsideWorld"}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The fallback of -5 cannot be confused with the expected 1, so a 1 here must come from
        // the store.
        EXPECT_EQ(PlayerPrefs::GetInt(key, -5), 1) << key;
    }

    EXPECT_EQ(money->Money(), 0);
    EXPECT_EQ(money->CumulatedMoney(), 0);
    EXPECT_EQ(stars->CumulatedStars(), 0);
    EXPECT_EQ(coins->CumulatedCoins(), 0);
    EXPECT_EQ(NbrDePartie::Get(), 0);
    // Reading these counters must leave the store untouched, unlike the progression reads above.
    // Their zeros are defaults, not stored values.
    for (const char* key : {"money", "totalMoney", "cumulatedstars", "cumulatedcoins", "nbrPartie"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(GameTest, ProgressionReadsStoredValuesAndSteps) {
    PlayerPrefs::SetInt("level", 12);
    EXPECT_EQ(Progression::Level(), 12);
    Progression::LevelUp();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 13);
    // No world is stored at this point, so the step starts from the default of 1 and lands on 2.
    Progression::WorldUp();
    EXPECT_EQ(Progression::World(), 2);
    Progression::ResetLevel();
    EXPECT_EQ(Progression::Level(), 1);
    NbrDePartie::Add();
    NbrDePartie::Add();
    EXPECT_EQ(PlayerPrefs::GetInt("nbrPartie"), 2);
}

TEST_F(GameTest, LevelsPerWorldGrowFromFiveToEight) {
    // The index is the world number. Worlds 0 to 2 have five levels, 3 and 4 have six, 5 and 6
    // have seven, and from 7 to the end of the table it stays at eight.
    const int expected[] = {5, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8};  // worlds 0 .. 10
    for (int world = 0; world <= 10; ++world) {
        Progression::SetWorld(world);
        EXPECT_EQ(Progression::NbrLevelInThisWorld(), expected[world]) << "world " << world;
    }
    // A world below zero gets the same five levels as the first worlds.
    Progression::SetWorld(-3);
    EXPECT_EQ(Progression::NbrLevelInThisWorld(), 5);
}

TEST_F(GameTest, SetMoneyAddsOnlyGainsToTheTotalAndNotifiesAsAsked) {
    struct Case {
        int balance, value;
        bool display, save;
        int totalAfter;
        bool displayRaised;
    };
    // The two flags act separately. In the third row save is false, so the total stays at 1000
    // although the balance itself still goes to 150 in the store. In the second row the gain is
    // 150 - 100 = 50, giving 1050. The last row has no gain to add.
    const Case cases[] = {
        {100, 50, true, true, 1000, true},    // a loss never lowers the total
        {100, 150, true, true, 1050, true},   // a gain adds the difference
        {100, 150, false, false, 1000, false},
        {100, 100, false, true, 1000, false},
    };
    for (const Case& c : cases) {
        // Both keys are written before the manager exists, so it finds them whenever it loads its
        // values.
        PlayerPrefs::SetInt("money", c.balance);
        PlayerPrefs::SetInt("totalMoney", 1000);
        auto* money = GameObject::Create("M")->AddComponent<MoneyManager>();
        std::vector<int> changed, displayed;
        money->OnMoneyChanged.Add([&](int v) { changed.push_back(v); });
        money->OnDisplayMoneyChanged.Add([&](int v) { displayed.push_back(v); });

        money->SetMoney(c.value, c.display, c.save);
        EXPECT_EQ(PlayerPrefs::GetInt("money"), c.value);
        EXPECT_EQ(money->Money(), c.value);
        EXPECT_EQ(PlayerPrefs::GetInt("totalMoney"), c.totalAfter) << c.balance << " -> " << c.value;
        // Listeners get the new balance, not the difference, exactly once. That holds for the last
        // row too, where 100 is set over 100.
        EXPECT_EQ(changed, std::vector<int>{c.value});
        EXPECT_EQ(displayed, c.displayRaised ? std::vector<int>{c.value} : std::vector<int>{});
        // The manager is destroyed and a frame is run before the next case, so that two managers
        // never stand side by side.
        Object::Destroy(money->gameObject());
        Frames(1);
    }
    EXPECT_EQ(MoneyManager::GetMoneySymbol(), "<sprite=\"coin\" index=0 color=FFCC00 >");
}

TEST_F(GameTest, WalletCachesAreLoadedOncePerScene) {
    PlayerPrefs::SetInt("cumulatedstars", 4);
    auto* stars = GameObject::Create("S")->AddComponent<StarManager>();
    int raised = 0;
    stars->OnStarCollected.Add([&] { ++raised; });
    EXPECT_EQ(stars->CumulatedStars(), 4);
    PlayerPrefs::SetInt("cumulatedstars", 40);  // nobody else writes it; the cache stands
    EXPECT_EQ(stars->CumulatedStars(), 4);
    // The sum starts from the cached 4, not from the 40 written behind its back: 4 + 3 = 7 goes to
    // the store and replaces the 40.
    stars->AddStar(3);
    EXPECT_EQ(PlayerPrefs::GetInt("cumulatedstars"), 7);
    stars->SetStar(1);
    EXPECT_EQ(stars->CumulatedStars(), 1);
    // AddStar and SetStar raise the event once each; the reads raise nothing.
    EXPECT_EQ(raised, 2);
}

TEST_F(GameTest, CoinsNeverChangeAndTheCounterHidesWhileEveryCoinFeatureIsOff) {
    AddFeatureManager();
    PlayerPrefs::SetInt("cumulatedcoins", 30);
    auto* view = GameObject::Create("CoinCounter")->AddComponent<FakeCoinCounter>();
    auto* coins = GameObject::Create("C")->AddComponent<CurrencyManager>();
    // The counter is hidden by the time this first frame has run. The fake starts out visible, so
    // the check below proves that Hide was called.
    Frames(1);
    EXPECT_FALSE(CurrencyManager::IsEnabled());
    EXPECT_FALSE(view->visible);
    // Each of the three ways to change the total is tried. Any one getting through would move it
    // off 30, in the cache, the store or both.
    coins->AddCoins(10);
    coins->RemoveCoins(5);
    coins->SetCoins(99);
    EXPECT_EQ(coins->CumulatedCoins(), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("cumulatedcoins"), 30);
}

TEST_F(GameTest, EachCoinFeatureSwitchesCoinsOn) {
    AddFeatureManager();
    // Pointers to the live settings let the loop turn on one feature at a time with the others
    // off.
    bool* switches[] = {&RemoteConfigLoader::CurrencyConfig.IsEnabled,
                        &RemoteConfigLoader::GeneralConfig.IsDailyRewardsEnabled,
                        &RemoteConfigLoader::GeneralConfig.IsPickupEventsEnabled,
                        &RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelEnabled,
                        &RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelV2Enabled,
                        &RemoteConfigLoader::GeneralConfig.IsSkinUnlockedPromptEnabled,
                        &RemoteConfigLoader::GeneralConfig.IsFreeGiftEnabled};
    for (bool* on : switches) {
        *on = true;
        // Asked right after the write with no frame between, so the answer must follow the current
        // configuration and not a value kept from start-up.
        EXPECT_TRUE(CurrencyManager::IsEnabled());
        *on = false;
    }
    RemoteConfigLoader::DrawerShopConfig.Enabled = true;  // the shop alone pays in stars
    EXPECT_FALSE(CurrencyManager::IsEnabled());
}

TEST_F(GameTest, RemovingMoreCoinsThanOwnedLeavesZero) {
    AddFeatureManager();
    RemoteConfigLoader::CurrencyConfig.IsEnabled = true;
    PlayerPrefs::SetInt("cumulatedcoins", 30);
    auto* view = GameObject::Create("CoinCounter")->AddComponent<FakeCoinCounter>();
    auto* coins = GameObject::Create("C")->AddComponent<CurrencyManager>();
    // The first frame hands the stored 30 to the view through Initialize, which is why pops is
    // still 0 below.
    Frames(1);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->shownValue, 30);
    EXPECT_EQ(view->pops, 0);  // set without animation

    std::vector<int> totals;
    coins->OnCoinCollected.Add([&](int v) { totals.push_back(v); });
    coins->RemoveCoins(50);
    // Listeners first hear the plain difference, 30 - 50 = -20, and then the corrected 0. Anything
    // that listens must cope with that passing negative total.
    EXPECT_EQ(totals, (std::vector<int>{-20, 0}));
    EXPECT_EQ(PlayerPrefs::GetInt("cumulatedcoins"), 0);
    EXPECT_EQ(view->shownValue, 0);

    coins->AddCoins(15);
    coins->SetCoins(8);
    EXPECT_EQ(PlayerPrefs::GetInt("cumulatedcoins"), 8);
    // The removal updates the view twice, with -20 and 0. AddCoins adds a third update with 15 and
    // SetCoins a fourth with 8.
    EXPECT_EQ(view->pops, 4);
}

TEST_F(GameTest, TheLevelCounterStopsAtItsMaximumAndADamagedValueReadsAsLevelOne) {
    Progression::SetLevel(Progression::c_MaxLevel);
    Progression::LevelUp();
    EXPECT_EQ(Progression::Level(), Progression::c_MaxLevel);
    // SetLevel limits its input as well, so the maximum holds without going through LevelUp.
    Progression::SetLevel(INT_MAX);
    EXPECT_EQ(Progression::Level(), Progression::c_MaxLevel);
    // Values another program (or damage) left in the store.
    const std::function<void()> damaged[] = {
        [] { PlayerPrefs::SetInt("level", 0); },
        [] { PlayerPrefs::SetInt("level", INT_MIN); },
        [] { PlayerPrefs::SetInt64("level", 99999999999LL); },
        [] { PlayerPrefs::SetString("level", "12"); },
    };
    // The four cases are a value just below the range, the lowest int, a number too big for 32
    // bits, and a string, which is rejected even though it spells a valid level.
    for (size_t i = 0; i < std::size(damaged); ++i) {
        damaged[i]();
        // Created after the damage and anew in each round, so it counts only what the read below
        // logs.
        LogCapture log;
        EXPECT_EQ(Progression::Level(), 1) << i;
        EXPECT_EQ(log.Count("'level' holds"), 1) << i;
        // Stepping from a damaged value counts from level 1, so the next read gives 2 instead of
        // something derived from the bad value.
        Progression::LevelUp();
        EXPECT_EQ(Progression::Level(), 2) << i;
    }
}
