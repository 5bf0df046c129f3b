// Ownership, the worn skins, prices and the next skin to unlock.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "ShopTestCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/publishing/Tavlor.h"
#include "game/shop/ShopManager.h"

namespace {
// Gives each test a loaded test catalogue, a FeatureManager and empty preferences, but no shop. A
// test creates the shop itself, so it can first set the flags or clear the catalogue that the shop
// depends on.
class ShopManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences, remote config and engine objects live for the whole process, so whatever an
        // earlier test left is removed before anything is set up.
        Clean();
        Debug::SetLevel(LogLevel::Warning);
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a missing
        // catalogue.
        ASSERT_TRUE(ShopCatalogue::LoadFromText(TestCatalogueText(), "test", error)) << error;
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    }
    void TearDown() override {
        Clean();
        ShopCatalogue::Clear();
    }
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
    }
    static ShopManager* NewShop() { return GameObject::Create("ShopManager")->AddComponent<ShopManager>(); }
    // Turns null into a text that is no skin's ID, so a missing item shows up as a readable
    // mismatch instead of a crash.
    static std::string Id(const Item* item) { return item ? item->ID : "none"; }
};
}  // namespace

// Reading the selection is not a pure read: with nothing stored, CurrentlySelected picks the
// default, writes it to the preferences and raises OnSkinChanged.
TEST_F(ShopManagerTest, FreshInstallWearsTheDefaultOfEachKindAndStoresIt) {
    ShopManager* shop = NewShop();
    std::vector<ItemType> changed;
    // Subscribed before the first read, because that read already raises the event.
    shop->OnSkinChanged.Add([&](ItemType t) { changed.push_back(t); });

    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Ball)), "b0");
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Cup)), "c0");
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Hand)), "h0");
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Ball"), "b0");
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Cup"), "c0");
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Hand"), "h0");
    EXPECT_EQ(changed, (std::vector<ItemType>{ItemType::Ball, ItemType::Cup, ItemType::Hand}));

    shop->CurrentlySelected(ItemType::Ball);  // now stored: no second change
    EXPECT_EQ(changed.size(), 3u);
    // The standard configuration holds 5 cups, 8 balls and 3 hands.
    EXPECT_EQ(shop->Items().size(), 16u);
    EXPECT_EQ(Id(shop->Items().front()), "c0");  // cups, balls, hands
    EXPECT_EQ(Id(shop->Items().back()), "h2");
}

TEST_F(ShopManagerTest, AStoredSelectionOfTheWrongKindOrUnknownFallsBack) {
    ShopManager* shop = NewShop();
    // Written past the shop, as a stale or damaged preference would be.
    PlayerPrefs::SetString("Equiped_Cup", "b3");  // a ball ID
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Cup)), "c0");
    // The fallback also repairs the stored value, so the wrong ID is gone after one read.
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Cup"), "c0");
    PlayerPrefs::SetString("Equiped_Ball", "b5");  // worn but not owned: selection ignores ownership
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Ball)), "b5");
}

TEST_F(ShopManagerTest, OnlyAStoredOneMeansOwned) {
    ShopManager* shop = NewShop();
    const Item* b3 = shop->GetItem("b3");
    ASSERT_NE(b3, nullptr);
    EXPECT_FALSE(shop->IsUnlocked(b3));
    // Any stored number other than 1 must not count as owned, so a plain non-zero test would fail
    // here.
    PlayerPrefs::SetInt("Unlocked_b3", 2);
    EXPECT_FALSE(shop->IsUnlocked(b3));
    std::vector<std::string> unlocked;
    shop->ItemUnlocked.Add([&](const Item* i) { unlocked.push_back(i->ID); });
    shop->UnlockItem(b3);
    EXPECT_TRUE(shop->IsUnlocked(b3));
    // Unlocking overwrites the 2 stored above.
    EXPECT_EQ(PlayerPrefs::GetInt("Unlocked_b3"), 1);
    EXPECT_EQ(unlocked, std::vector<std::string>{"b3"});
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Ball)), "b0");  // unlocking never selects
    EXPECT_TRUE(shop->IsUnlocked(shop->GetItem("h0")));            // owned by default
    EXPECT_EQ(shop->GetItem("nope"), nullptr);
}

TEST_F(ShopManagerTest, UnlockingSendsTheHandEventOnlyWithHandSkinsOn) {
    ShopManager* shop = NewShop();
    LogCapture log;
    shop->UnlockItem(shop->GetItem("b2"));
    EXPECT_FALSE(log.Contains("HandSkinUnlocked"));
    // Switched on after the shop exists and has already unlocked a skin, so the flag has to be
    // read at each unlock.
    RemoteConfigLoader::DrawerShopConfig.HandSkinsEnabled = true;
    shop->UnlockItem(shop->GetItem("b3"));  // a ball, still the hand event
    EXPECT_TRUE(log.Contains("\"HandSkinUnlocked\" properties={\"hand_name\":\"Name_b3\"}"));
}

TEST_F(ShopManagerTest, PricesFollowTheListPositionAndTheCoinFeatures) {
    ShopManager* shop = NewShop();
    struct Case {
        const char* id;
        int order, price;
    };
    // The position is the skin's index within its own kind's list, and each kind has its own
    // prices: position 0 costs 10 for a cup or a ball but 8 for a hand.
    for (Case c : {Case{"c0", 0, 10}, Case{"c4", 4, 30}, Case{"b0", 0, 10}, Case{"b7", 7, 45}, Case{"h0", 0, 8},
                   Case{"h2", 2, 35}}) {
        EXPECT_EQ(shop->GetOrder(shop->GetItem(c.id)), c.order) << c.id;
        EXPECT_EQ(shop->GetPrice(shop->GetItem(c.id)), c.price) << c.id;
    }
    Item stranger;
    stranger.ID = "stranger";
    // The kind still matters for an item outside the catalogue: it picks the price list whose
    // first entry is the fallback.
    stranger.ItemType = ItemType::Hand;
    EXPECT_EQ(shop->GetOrder(&stranger), -1);
    EXPECT_EQ(shop->GetPrice(&stranger), 8);  // the first price

    // Each flag is turned on alone and off again, which shows that any one of the three is enough
    // to move c4 from 30 to 350. Prices are worked out at each call, so the shop need not be
    // rebuilt.
    for (bool* coinFlag : {&RemoteConfigLoader::CurrencyConfig.IsEnabled,
                           &RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelEnabled,
                           &RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelV2Enabled}) {
        *coinFlag = true;
        EXPECT_EQ(shop->GetPrice(shop->GetItem("c4")), 350);
        EXPECT_EQ(shop->GetPrice(shop->GetItem("b7")), 45);  // balls stay on the shop's prices
        *coinFlag = false;
    }
    // Left on at the end; Clean in TearDown puts the defaults back.
    RemoteConfigLoader::GeneralConfig.IsDailyRewardsEnabled = true;  // coins, but not a cup-price switch
    EXPECT_EQ(shop->GetPrice(shop->GetItem("c4")), 30);
}

TEST_F(ShopManagerTest, NextUnlockIsTheCheapestNotOwnedNotInOfferEarliestOnTies) {
    ShopManager* shop = NewShop();
    auto unlock = [&](const char* id) { shop->UnlockItem(shop->GetItem(id)); };
    EXPECT_EQ(Id(shop->NextItemToUnlock()), "c1");  // 15, before b1 at 15 (and b1 is in offer)
    unlock("c1");
    EXPECT_EQ(Id(shop->NextItemToUnlock()), "h1");  // b1 at 15 is the cheapest, but in offer: h1 at 18
    // With a kind given, only that kind is searched, and the offer rule still holds: b1 is passed
    // over for b2.
    EXPECT_EQ(Id(shop->NextItemToUnlock(ItemType::Ball)), "b2");
    unlock("h1");
    EXPECT_EQ(Id(shop->NextItemToUnlock()), "c2");  // c2 and b2 both 20: the cup comes first
    unlock("c2");
    // c1, h1 and c2 are now owned and b1 is still in offer, so b2 at 20 comes before c3 at 25 and
    // h2 at 35.
    EXPECT_EQ(Id(shop->NextItemToUnlock()), "b2");
    EXPECT_EQ(Id(shop->NextItemToUnlock(ItemType::Cup)), "c3");
}

// The kind passed in is not the kind looked at: Ball reads the owned cups, while Cup and Hand both
// read the owned balls.
TEST_F(ShopManagerTest, LastUnlockPriceLooksAtTheAlternateKind) {
    ShopManager* shop = NewShop();
    EXPECT_EQ(shop->LastItemUnlock(ItemType::Ball), 10);  // the default cup
    // c1 and c2 stay locked, so the 25 expected below also shows that a gap in the owned skins
    // does not stop the search.
    shop->UnlockItem(shop->GetItem("c3"));
    shop->UnlockItem(shop->GetItem("h2"));
    shop->UnlockItem(shop->GetItem("b5"));
    EXPECT_EQ(shop->LastItemUnlock(ItemType::Ball), 25);  // cups
    EXPECT_EQ(shop->LastItemUnlock(ItemType::Cup), 35);   // balls
    EXPECT_EQ(shop->LastItemUnlock(ItemType::Hand), 35);  // balls too, not hands (h2 costs 35 as well)
    // b5 and h2 both cost 35, so the check above cannot tell balls from hands. No hand costs 45,
    // so b7 settles it.
    shop->UnlockItem(shop->GetItem("b7"));
    EXPECT_EQ(shop->LastItemUnlock(ItemType::Hand), 45);
}

TEST_F(ShopManagerTest, WhenEverythingIsOwnedNothingIsLeftToUnlock) {
    ShopManager* shop = NewShop();
    EXPECT_TRUE(shop->ItemsAvailable());
    EXPECT_NE(shop->GetRandomItem(), nullptr);
    EXPECT_FALSE(shop->IsUnlocked(shop->GetRandomItem()));
    // The list includes the defaults, already owned, and b1, which is in offer.
    for (const Item* item : shop->Items()) shop->UnlockItem(item);
    EXPECT_FALSE(shop->ItemsAvailable());
    EXPECT_EQ(shop->GetRandomItem(), nullptr);
    EXPECT_EQ(shop->NextItemToUnlock(), nullptr);
    EXPECT_EQ(shop->NextItemToUnlock(ItemType::Hand), nullptr);
}

TEST_F(ShopManagerTest, TheNewItemsFlagPicksTheSecondCatalogueOnceAndForAll) {
    // Set before the shop is created, because the choice of configuration is made once.
    RemoteConfigLoader::DrawerShopConfig.NewItemsEnabled = true;
    ShopManager* shop = NewShop();
    EXPECT_EQ(shop->Items().size(), 6u);
    EXPECT_EQ(Id(shop->GetAllOfType(ItemType::Ball)->back()), "b9");
    RemoteConfigLoader::DrawerShopConfig.NewItemsEnabled = false;  // built: no rebuild
    EXPECT_EQ(shop->Items().size(), 6u);
    // A value outside the three kinds gives null, not an empty list.
    EXPECT_EQ(shop->GetAllOfType(static_cast<ItemType>(7)), nullptr);
    EXPECT_EQ(shop->GetItem("b3"), nullptr);  // not in this catalogue
}

TEST_F(ShopManagerTest, OwnershipAndWornSkinsSurviveARestart) {
    // The process ID keeps test runs going on at the same time out of each other's folder.
    std::string dir = (std::filesystem::temp_directory_path() / ("cupfall-shop-" + std::to_string(::getpid()))).string();
    // Process IDs are reused, so a folder left by an earlier run may still be there.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    {
        // The inner block ends this pointer's scope before Engine::Reset ends the life of the shop
        // it points to.
        ShopManager* shop = NewShop();
        shop->UnlockItem(shop->GetItem("c3"));
        shop->SelectItem(shop->GetItem("c3"));
        shop->SelectItem(shop->GetItem("h2"));  // worn without being owned
    }
    // Stands in for quitting the game: the objects go and the store is closed, then opened again
    // on the same folder, so what the new shop sees has to come from disk.
    Engine::Reset();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // The one made in SetUp went with the engine reset. The catalogue is held elsewhere and is
    // still loaded.
    GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    ShopManager* shop = NewShop();
    EXPECT_TRUE(shop->IsUnlocked(shop->GetItem("c3")));
    EXPECT_FALSE(shop->IsUnlocked(shop->GetItem("h2")));
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Cup)), "c3");
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Hand)), "h2");
    // No ball was ever selected, so this one is the default and not a restored choice.
    EXPECT_EQ(Id(shop->CurrentlySelected(ItemType::Ball)), "b0");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    // Removed only after the store is closed, so that nothing still has the folder open.
    std::filesystem::remove_all(dir);
}

TEST_F(ShopManagerTest, WithoutACatalogueTheShopIsEmptyAndSafe) {
    // SetUp has loaded the catalogue, so it is cleared before the shop is created.
    ShopCatalogue::Clear();
    ShopManager* shop = NewShop();
    EXPECT_TRUE(shop->Items().empty());
    EXPECT_EQ(shop->CurrentlySelected(ItemType::Ball), nullptr);
    EXPECT_EQ(shop->GetDefault(ItemType::Cup), nullptr);
    EXPECT_EQ(shop->NextItemToUnlock(), nullptr);
    // Items gives an empty list but GetAllOfType gives null, so its callers must check before
    // using the result.
    EXPECT_EQ(shop->GetAllOfType(ItemType::Ball), nullptr);
}
