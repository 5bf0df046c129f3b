// Configuration records, feature flags, prices and cohorts.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Cohort.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/publishing/Tavlor.h"

namespace {
// Checks the configuration records, the flags that read them, the price lookups and the cohort
// test. Nearly all of this state is static and shared by the whole process, so Clean puts the
// engine, the prefs, the cohort facade and the records back both before and after each case. The
// cases write straight into the live records and then ask the code under test, which must answer
// from the value as it is at that moment. A case may therefore leave its changes behind without
// undoing them.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
    }
};

using FlagMember = Feature FeatureConfiguration::*;
// Pairs a flag, as a pointer to member, with the address of the record field that should drive it.
// Writing through `field` changes the live configuration and not a copy.
struct FlagCase {
    const char* name;
    FlagMember flag;
    bool* field;
};
// Every flag with the record field its predicate reads.
std::vector<FlagCase> AllFlags() {
    // These must be references: the table keeps addresses of fields, and the address of a field in
    // a local copy would dangle once the function returns.
    auto& g = RemoteConfigLoader::GeneralConfig;
    auto& d = RemoteConfigLoader::DrawerShopConfig;
    using F = FeatureConfiguration;
    // The table is written by hand, so a new flag is tested only once it has a row here.
    return {{"Shop", &F::Shop, &d.Enabled},
            {"HandSkins", &F::HandSkins, &d.HandSkinsEnabled},
            {"Currency", &F::Currency, &RemoteConfigLoader::CurrencyConfig.IsEnabled},
            {"NewShopItems", &F::NewShopItems, &d.NewItemsEnabled},
            {"DailyRewards", &F::DailyRewards, &g.IsDailyRewardsEnabled},
            {"PickupEvents", &F::PickupEvents, &g.IsPickupEventsEnabled},
            {"LoadingScreen", &F::LoadingScreen, &g.IsLoadingScreenEnabled},
            {"CurrencyBonusLevel", &F::CurrencyBonusLevel, &g.IsCurrencyBonusLevelEnabled},
            {"LocalNotifications", &F::LocalNotifications, &g.IsLocalNotificationsEnabled},
            {"SkinUnlockedPrompt", &F::SkinUnlockedPrompt, &g.IsSkinUnlockedPromptEnabled},
            {"FreeGift", &F::FreeGift, &g.IsFreeGiftEnabled},
            {"CrossPromo", &F::CrossPromo, &g.IsCrossPromoEnabled},
            {"CurrencyBonusLevelV2", &F::CurrencyBonusLevelV2, &g.IsCurrencyBonusLevelV2Enabled},
            {"BubbleReward", &F::BubbleReward, &RemoteConfigLoader::BubbleRewardConfig.IsEnabled},
            {"RestingBonus", &F::RestingBonus, &RemoteConfigLoader::RestingBonusConfig.IsEnabled},
            {"PitstopBar", &F::PitstopBar, &RemoteConfigLoader::PitstopBarConfig.IsEnabled}};
}
}  // namespace

TEST_F(ConfigTest, EveryFlagIsOffOnTheDefaultsAndFollowsItsOwnField) {
    EXPECT_EQ(FeatureManager::Config(), nullptr);  // no manager, no configuration
    EXPECT_FALSE(FeatureManager::IsOn(&FeatureConfiguration::Shop));
    // Adding the component is enough for Config to answer; no frame has to run first.
    GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    FeatureConfiguration* config = FeatureManager::Config();
    ASSERT_NE(config, nullptr);

    std::vector<FlagCase> flags = AllFlags();
    for (const FlagCase& f : flags) EXPECT_FALSE((config->*f.flag).IsEnabled()) << f.name;
    for (const FlagCase& on : flags) {
        *on.field = true;  // asked afresh: no caching
        // With one field on, every flag is asked again, so a predicate wired to another flag's
        // field fails in two rows: its own and the other's. `&f == &on` compares addresses within
        // the same vector, which works only because both loops take references.
        for (const FlagCase& f : flags) EXPECT_EQ((config->*f.flag).IsEnabled(), &f == &on) << on.name << " / " << f.name;
        *on.field = false;
    }
}

// The stored value counts only when there is no predicate: it is false by default, and a predicate
// answering false wins over a stored true.
TEST_F(ConfigTest, AFlagWithoutPredicateAnswersItsStoredValue) {
    EXPECT_FALSE(Feature().IsEnabled());
    EXPECT_TRUE(Feature({}, true).IsEnabled());
    EXPECT_FALSE(Feature([] { return false; }, true).IsEnabled());
}

// Pins the built-in values, so changing a default on purpose means changing it here too.
TEST_F(ConfigTest, DefaultsAreTheDesignedOnes) {
    const auto& g = RemoteConfigLoader::GeneralConfig;
    EXPECT_FLOAT_EQ(g.FSDuration, 5.f);
    EXPECT_EQ(g.SkipAmount, 100);
    EXPECT_EQ(g.SecondStarStore, 200);
    EXPECT_EQ(g.PickupEventsSpawnRate, 2);
    EXPECT_TRUE(g.levelsToSkip.empty());
    EXPECT_FLOAT_EQ(RemoteConfigLoader::EndGameSpeedConfig.CutOffTime, -1.f);
    EXPECT_TRUE(RemoteConfigLoader::InteractiveObstacleConfig.OneAdToUnlockAll);
    EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 10);
    EXPECT_TRUE(RemoteConfigLoader::VeskoTests.FeverEnding);
    EXPECT_TRUE(RemoteConfigLoader::VeskoTests.MysyteryBoxes);
    EXPECT_FALSE(RemoteConfigLoader::VeskoTests.AmbientSounds);
    EXPECT_FLOAT_EQ(RemoteConfigLoader::MysteryPrize.ItemChance, 500.f);
    EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.HandPrices.size(), 11u);
    EXPECT_EQ(RemoteConfigLoader::CurrencyConfig.CupPrices.size(), 12u);
    EXPECT_EQ(RemoteConfigLoader::BubbleRewardConfig.AppearLevelInterval, 11);
    EXPECT_EQ(RemoteConfigLoader::RestingBonusConfig.MaxBalls, 12);
    EXPECT_EQ(RemoteConfigLoader::PitstopBarConfig.BallMultiplier, 10);
    EXPECT_FLOAT_EQ(RemoteConfigLoader::NativeAdsConfig.SecondsBeforeInactivity, 30.f);
}

TEST_F(ConfigTest, PricesAreClampedIntoTheirLists) {
    const auto& shop = RemoteConfigLoader::DrawerShopConfig;
    const auto& coins = RemoteConfigLoader::CurrencyConfig;
    struct Case {
        int order, cup, ball, hand, coinCup;
    };
    // Orders below 0 are priced as order 0, and orders past the end as the last entry. The hand
    // list has 11 prices, so 10, 11 and 500 all give 260; the coin list has 12, so 10 gives 850
    // while 11 and 500 give 950.
    for (Case c : {Case{-1, 10, 10, 8, 150}, Case{-50, 10, 10, 8, 150}, Case{0, 10, 10, 8, 150},
                   Case{3, 25, 25, 55, 300}, Case{10, 65, 65, 260, 850}, Case{11, 65, 65, 260, 950},
                   Case{500, 65, 65, 260, 950}}) {
        EXPECT_EQ(shop.GetCupPrice(c.order), c.cup) << c.order;
        EXPECT_EQ(shop.GetBallPrice(c.order), c.ball) << c.order;
        EXPECT_EQ(shop.GetHandPrice(c.order), c.hand) << c.order;
        EXPECT_EQ(coins.GetCupPrice(c.order), c.coinCup) << c.order;
    }
    // The new value goes in front and the rest keep their order; an empty list gives a list of
    // one.
    EXPECT_EQ(DrawerShopConfig::Prepend(std::vector<int>{2, 3}, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(DrawerShopConfig::Prepend(std::vector<int>{}, 7), (std::vector<int>{7}));
}

TEST_F(ConfigTest, InteractiveObstaclesWaitForTheFifthGame) {
    auto& config = RemoteConfigLoader::InteractiveObstacleConfig;
    struct Case {
        bool enabled;
        int games;  // -1: no key
        bool expected;
    };
    for (Case c : {Case{true, -1, false}, Case{true, 4, false}, Case{true, 5, true}, Case{true, 40, true},
                   Case{false, 5, false}, Case{false, 40, false}}) {
        // Without this the count from the row before would remain, and a row with -1 would not
        // test the missing key.
        PlayerPrefs::DeleteAll();
        if (c.games >= 0) PlayerPrefs::SetInt("nbrPartie", c.games);
        config.IsEnabled = c.enabled;
        // Both conditions are needed: 4 games are too few and 5 are enough, but no count helps
        // while the record is disabled. A missing key counts as too few.
        EXPECT_EQ(config.IsEnabledAndGameCountIsEnough(), c.expected) << c.enabled << " " << c.games;
    }
}

TEST_F(ConfigTest, CohortTestsAreExactAndAskTheFacadeEachTime) {
    EXPECT_FALSE(Cohort::Is(Cohort::AB_NoHand));
    EXPECT_TRUE(!Cohort::Is(Cohort::AB_PreviousVersion_1_6));
    // With no cohort set, not one of the listed names may match.
    for (const char* name : Cohort::All()) EXPECT_FALSE(Cohort::Is(name)) << name;

    // The same cohort was asked about just above and answered false, so an answer remembered from
    // then would fail the next check.
    Tavlor::SetPlayerCohort("AB_PreviousVersion_1_6");
    EXPECT_TRUE(Cohort::Is(Cohort::AB_PreviousVersion_1_6));
    EXPECT_FALSE(Cohort::Is(Cohort::AB_PreviousVersion));  // no prefix match
    Tavlor::SetPlayerCohort("ab_previousversion_1_6");
    EXPECT_FALSE(Cohort::Is(Cohort::AB_PreviousVersion_1_6));  // case matters
    EXPECT_EQ(Cohort::All().size(), 12u);
}
