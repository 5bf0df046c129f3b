// The pieces every retention feature shares: the prefixed store, the reward
// lookup along category chains, and the handler that grants skins and coins.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Assets.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CurrencyManager.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/AbstractPersistenceController.h"
#include "game/retention/PickupEventsSettingsModel.h"
#include "game/retention/RewardCategoryModel.h"
#include "game/retention/RewardHandler.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopManager.h"

namespace {
// Checks the shared retention pieces one at a time: typed values kept under prefixed preference
// keys, reward lookup through linked categories, the handler that turns a reward into a skin or
// coins, and the pickup settings file. A minimal store supplies just a key prefix, so the base
// class does the work under test. Categories are built in memory, while the handler test needs the
// skin catalogue, the feature flags and the shop and wallet objects in place before it grants
// anything. The fixture clears the engine, preferences and remote settings around each test, but
// not the skin catalogue or the shop refresh callback.
struct TestStore : AbstractPersistenceController {
    std::string KeyPrefix() const override { return "Test"; }
};

class RetentionKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Debug::SetLevel(LogLevel::Warning);
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
    }
    // Numbers the rewards so that a lookup shows which one it returned: Category("coins", "Coins",
    // 2) holds the texts coins0 and coins1 with intData 0 and 1. A count of 0 leaves the list
    // empty.
    static RewardCategoryModel Category(const std::string& name, const std::string& type, int count) {
        RewardCategoryModel c;
        c.name = name;
        c.rewardType = type;
        for (int i = 0; i < count; ++i) c.rewards.push_back({.text = name + std::to_string(i), .intData = i});
        return c;
    }
};
}  // namespace

TEST_F(RetentionKitTest, StoredKeysArePrefixedAndLongsAreDecimalText) {
    TestStore store;
    EXPECT_EQ(store.GetKey("streakStart"), "Ostrel_Test_streakStart");
    // The value does not fit in 32 bits, so a store that went through an int would lose part of
    // it.
    store.SetLong("streakStart", 1740819600123LL);
    EXPECT_EQ(PlayerPrefs::GetString("Ostrel_Test_streakStart"), "1740819600123");
    EXPECT_EQ(store.GetLong("streakStart", 7), 1740819600123LL);
    EXPECT_EQ(store.GetLong("absent", -3), -3);
    store.SetBool("flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("Ostrel_Test_flag"), 1);
    EXPECT_TRUE(store.GetBool("flag"));
    EXPECT_TRUE(store.GetBool("absent", true));
    store.DeleteKey("flag");
    EXPECT_FALSE(store.HasKey("flag"));

    // Text that is not a whole decimal 64-bit number is told apart from an absent key.
    for (const char* bad : {"garbage", "", "12x", "+5", "123456789012345678901234567890", "1.5"}) {
        PlayerPrefs::SetString("Ostrel_Test_t", bad);
        int64_t v = 0;
        std::string text;
        EXPECT_FALSE(store.TryGetLong("t", v, &text)) << bad;
        EXPECT_EQ(text, bad);
        EXPECT_EQ(store.GetLong("t", 42), 42) << bad;
    }
    PlayerPrefs::SetString("Ostrel_Test_t", "-1");
    EXPECT_EQ(store.GetLong("t", 42), -1);
}

TEST_F(RetentionKitTest, LookupFollowsTheChainCyclesTheIdAndClampsTheReward) {
    RewardCategoryModel coins = Category("coins", "Coins", 2);
    RewardCategoryModel balls = Category("balls", "Balls", 3);
    // A plain pointer to a local: coins has to live as long as balls is used for lookups.
    balls.useWhenFinished = &coins;
    struct Case {
        const RewardCategoryModel* from;
        int index;
        const char* id;
        const RewardCategoryModel* actual;
        const char* text;
    };
    // An index past the end of balls moves on to coins less the 3 rewards of balls, so 3 becomes 0
    // and 7 becomes 4. In the last category the id wraps and the reward is clamped: 4 % 2 = 0
    // gives the id coins_0, but the reward is the last one, coins1. Index -1 wraps upward to the
    // id coins_1 and clamps to the first reward, coins0.
    const Case cases[] = {
        {&balls, 0, "balls_0", &balls, "balls0"}, {&balls, 2, "balls_2", &balls, "balls2"},
        {&balls, 3, "coins_0", &coins, "coins0"},
        {&balls, 4, "coins_1", &coins, "coins1"}, {&balls, 7, "coins_0", &coins, "coins1"},  // last repeats, id cycles
        {&coins, 5, "coins_1", &coins, "coins1"}, {&coins, -1, "coins_1", &coins, "coins0"},
    };
    for (const Case& c : cases) {
        std::string id;
        const RewardCategoryModel* actual = nullptr;
        const RewardModel& r = c.from->Get(c.index, id, actual);
        EXPECT_EQ(id, c.id) << c.index;
        EXPECT_EQ(actual, c.actual) << c.index;
        EXPECT_EQ(r.text, c.text) << c.index;
    }
    EXPECT_FALSE(balls.IsFinishedForIndex(2));
    EXPECT_TRUE(balls.IsFinishedForIndex(3));

    // A chain that comes back on itself still ends.
    coins.useWhenFinished = &balls;
    std::string id;
    const RewardCategoryModel* actual = nullptr;
    // With the two categories linked in a ring, following the links alone would never finish. The
    // test asks just that the call returns and names some category.
    balls.Get(1000, id, actual);
    EXPECT_NE(actual, nullptr);
}

TEST_F(RetentionKitTest, HandlerUnlocksAndWearsANewSkinGrantsCoinsAndLogs) {
    std::string error;
    ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
    GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    // Set before the grant at the end, since the wallet's total would not rise with no coin
    // feature on.
    RemoteConfigLoader::GeneralConfig.IsDailyRewardsEnabled = true;  // a coin feature: the wallet takes coins
    ShopManager* shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    CurrencyManager* wallet = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
    RewardHandler* handler = GameObject::Create("Rewards")->AddComponent<RewardHandler>();
    EXPECT_EQ(RewardHandler::Instance(), handler);
    int refreshed = 0;
    RewardHandler::SetDrawerShopRefresh([&] { ++refreshed; });

    // The odd casing shows that the reward type is matched without regard to case, while the log
    // line prints it as written. The list may stay empty because the reward is handed to the
    // handler directly.
    RewardCategoryModel balls = Category("balls", "bAlLs", 0);
    const RewardModel cherry{.stringData = "ball_cherry"};
    const RewardModel classic{.stringData = "ball_classic"};  // owned from the start
    EXPECT_TRUE(handler->IsRewardAvailable(cherry));
    EXPECT_FALSE(handler->IsRewardAvailable(classic));
    // Available means not known to be owned, so an unknown skin passes here although unlocking it
    // below gives nothing.
    EXPECT_TRUE(handler->IsRewardAvailable(RewardModel{.stringData = "no_such_skin"}));

    LogCapture log;
    handler->UnlockReward(balls, cherry);
    EXPECT_TRUE(shop->IsUnlocked(shop->GetItem("ball_cherry")));
    EXPECT_EQ(shop->CurrentlySelected(ItemType::Ball)->ID, "ball_cherry");
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Unlock reward bAlLs"));

    // An owned skin gives nothing (the worn one stays), nor does an unknown one.
    handler->UnlockReward(balls, classic);
    handler->UnlockReward(balls, RewardModel{.stringData = "no_such_skin"});
    EXPECT_EQ(shop->CurrentlySelected(ItemType::Ball)->ID, "ball_cherry");
    EXPECT_EQ(refreshed, 1);

    RewardCategoryModel coins = Category("coins", "COINS", 0);
    const int before = wallet->CumulatedCoins();
    handler->UnlockReward(coins, RewardModel{.intData = 150});
    EXPECT_EQ(wallet->CumulatedCoins(), before + 150);
    // Four calls, four lines: the owned skin and the unknown one are logged too, even though they
    // grant nothing.
    EXPECT_EQ(log.Count("Unlock reward "), 4);
    // The callback refers to a local counter, so it has to be dropped before the test returns.
    // Clean clears neither it nor the catalogue.
    RewardHandler::SetDrawerShopRefresh({});
    ShopCatalogue::Clear();
}

TEST_F(RetentionKitTest, PickupEventsSettingsShipWithTheirDefaultsAndRefuseABadNumber) {
    std::string error;
    ASSERT_TRUE(PickupEventsSettingsModel::Load(Assets::Path("retention/pickup_events.json"), error)) << error;
    auto shipped = PickupEventsSettingsModel::Current();
    EXPECT_FLOAT_EQ(shipped->hideDelay, 0.2f);
    EXPECT_FLOAT_EQ(shipped->eventDurationHours, 24.f);
    EXPECT_FLOAT_EQ(shipped->eventDelayHours, 23.f);
    // 24 h * 3600 = 86400 seconds.
    EXPECT_EQ(shipped->EventDurationSeconds(), 86400);

    struct Case {
        const char* text;
        const char* says;
    };
    // A misspelt key is an error instead of being ignored, and a bad list entry is named by its
    // index from zero: in [3, 0] the 0 is entry 1.
    const Case bad[] = {
        {"{\"hideDelay\": -1}", "hideDelay must be"},
        {"{\"hideDelay\": \"soon\"}", "hideDelay must be"},
        {"{\"collectiblesRequired\": [3, 0]}", "collectiblesRequired[1] must be"},
        {"{\"hideDelays\": 1}", "hideDelays is not a key"},
        {"[1]", "must hold one JSON object"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(PickupEventsSettingsModel::LoadFromText(c.text, "p.json", error)) << c.text;
        EXPECT_NE(error.find("\"p.json\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(PickupEventsSettingsModel::Current(), shipped);  // the loaded settings stay
    }
    // Without this the shipped settings would stay loaded for later tests, as Clean does not touch
    // them.
    PickupEventsSettingsModel::Clear();
    EXPECT_FLOAT_EQ(PickupEventsSettingsModel::Current()->hideDelay, 0.2f);  // defaults without a file
}
