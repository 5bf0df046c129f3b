// The skin shop on the real game scene and store, on a small catalogue
// (tests/game/shop/ShopTestCatalogue.h: balls b0 owned, b1 kept for an offer,
// b2..b7 at 20, 25, ...; cups c0 owned, c1..c4): stars unlocking skins and
// setting the dots, the offer skin kept out of the list, cups bought with
// coins while a coin feature prices them, selection, the shop switched
// off, the arrows at the ends, and a purchase interrupted at each write.
#include "tests/game/ui/GameView.h"

#include <set>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/FeatureManager.h"
#include "game/core/CurrencyManager.h"
#include "game/core/StarManager.h"
#include "game/publishing/AnalyticsManager.h"
#include "game/core/Progression.h"
#include "game/publishing/Tavlor.h"
#include "game/shop/ShopManager.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/ui/DrawerShopController.h"
#include "game/ui/DrawerShopItemView.h"
#include "tests/engine/prefs/InterruptedWrites.h"
#include "tests/game/shop/ShopTestCatalogue.h"

namespace {
using namespace game_view;

// The game on the small catalogue, with the shop on and `setup` run before
// the scene is built (flags, stored stars and coins).
class DrawerShopTest : public ::testing::Test {
protected:
    // The catalogue is loaded before any boot, because BootShop builds the shop from whatever
    // catalogue is current. A load failure ends the test here with the loader's own error text.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ShopCatalogue::LoadFromText(TestCatalogueText(), "test", error)) << error;
    }
    // Reverse order of the set-up: the game goes down while the catalogue it was booted on is
    // still loaded, and only then is the catalogue cleared.
    void TearDown() override {
        h.Shutdown();
        ShopCatalogue::Clear();
    }
    // Null means either that the boot failed or that the scene has no shop controller. `setup`
    // runs after the Enabled flag is written, so it may override it, and before the scene starts,
    // so stored stars, coins and skins are already there when the shop is built.
    DrawerShopController* BootShop(std::function<void()> setup = nullptr, bool shop = true) {
        if (!Boot(h, 3, [setup, shop] {
                RemoteConfigLoader::DrawerShopConfig.Enabled = shop;
                if (setup) setup();
            }))
            return nullptr;
        h.Frames(3);
        return FindObjectOfType<DrawerShopController>();
    }
    // Builds the scene path of a list entry, or of one of its controls. EntryPath("Cups", "c1",
    // "Buy") ends in /Cups/List/Content/c1/Card/Column/Controls/Buy; without a control the path
    // stops at c1.
    static std::string EntryPath(const char* drawer, const std::string& id, const char* control = "") {
        std::string path = std::string(DrawerShopController::kDrawersPath) + "/" + drawer + "/List/Content/" + id;
        return *control ? path + "/Card/Column/Controls/" + control : path;
    }
    // Taps a control as a finger would and lets the press and release happen.
    bool TapNow(const std::string& path) {
        std::string why;
        // A control that is not ready within 2 seconds is recorded as a non-fatal failure with the
        // driver's reason. Callers wrap TapNow in ASSERT_TRUE so that the test also stops there.
        if (!UIDriver::WaitUntilReady(path, 2.f, &why)) {
            ADD_FAILURE() << why;
            return false;
        }
        const bool ok = UIDriver::Tap(path, &why);
        h.Frames(3);
        EXPECT_TRUE(ok) << why;
        return ok;
    }
    static ShopManager* Shop() { return ShopManager::Instance(); }
    // Asks the running ShopManager rather than the stored keys, so it needs a booted game.
    static bool Owned(const std::string& id) { return Shop()->IsUnlocked(Shop()->GetItem(id)); }
    LevelHarness h;
};

TEST_F(DrawerShopTest, OneMoreStarUnlocksTheNextBallSetsItsFlagAndTheDotShowsFromTheNextLoad) {
    // One star short of b2's price of 20, so that the single AddStar(1) below is exactly what
    // crosses it.
    DrawerShopController* shop = BootShop([] { PlayerPrefs::SetInt("cumulatedstars", 19); });
    ASSERT_NE(shop, nullptr);
    DrawerShopItemView* b2 = shop->m_ballView->EntryOf("b2");
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->_priceText->text, "19/20");
    // An unowned ball priced in stars offers neither button: it cannot be bought with coins, and
    // it cannot be worn yet.
    EXPECT_FALSE(b2->_buyButton->activeSelf());
    EXPECT_FALSE(b2->_selectButton->activeSelf());
    EXPECT_EQ(shop->m_ballView->EntryOf("b0")->_priceText->text, "Unlocked");
    EXPECT_FALSE(Owned("b1")) << "a skin kept for an offer is never earned with stars";

    // Opening the ball drawer clears its flag and dot.
    ASSERT_TRUE(TapNow(DrawerShopController::kBallButtonPath));
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_EQ(shop->_titleText->text, "BALLS");
    // The flag is at 0 before the star is added, so the 1 read afterwards can only come from that
    // unlock.
    EXPECT_EQ(PlayerPrefs::GetInt("IsBallUnlocked", 0), 0);

    // 19 + 1 = 20 stars meets b2's price exactly but leaves b3, at 25, locked, so its text becomes
    // 20/25.
    StarManager::Instance()->AddStar(1);
    EXPECT_TRUE(Owned("b2"));
    EXPECT_EQ(PlayerPrefs::GetInt("IsBallUnlocked", 0), 1);
    EXPECT_EQ(b2->_priceText->text, "Unlocked") << "the open drawer is refreshed";
    EXPECT_TRUE(b2->_selectButton->activeSelf());
    EXPECT_EQ(shop->m_ballView->EntryOf("b3")->_priceText->text, "20/25");
    EXPECT_FALSE(shop->BallNotification->activeSelf()) << "the dot waits for the next load";

    // The count is taken before the load is requested. Waiting for a controller alone could find
    // the one of the old scene, so the wait also needs the count to have risen, and the controller
    // is then looked up afresh instead of using `shop` again.
    const int loads = SceneManager::LoadCount();
    SceneManager::LoadScene(GameScenes::GameScene);
    ASSERT_TRUE(h.RunUntil([&] { return SceneManager::LoadCount() > loads && FindObjectOfType<DrawerShopController>(); }, 5.f));
    DrawerShopController* again = FindObjectOfType<DrawerShopController>();
    EXPECT_TRUE(again->BallNotification->activeSelf());
    // Fails only if the cup dot shows while the cup flag is 0; a dot with its flag set, or no dot
    // at all, both pass.
    EXPECT_FALSE(again->CupNotification->activeSelf() && PlayerPrefs::GetInt("IsCupUnlocked", 0) == 0);
    EXPECT_FALSE(again->HandButton->activeSelf()) << "no hand button while HandSkins is off";
}

TEST_F(DrawerShopTest, AnUnownedOfferSkinIsNotListedAndTheWornPlaceCountsListedEntriesOnly) {
    DrawerShopController* shop = BootShop([] {
        PlayerPrefs::SetInt("Unlocked_b3", 1);
        PlayerPrefs::SetString("Equiped_Ball", "b3");
    });
    ASSERT_NE(shop, nullptr);
    DrawerShopView* balls = shop->m_ballView;
    EXPECT_EQ(balls->EntryOf("b1"), nullptr);
    // The catalogue has eight balls, b0 to b7; without the unowned offer skin b1, seven are
    // listed.
    EXPECT_EQ(balls->_items.size(), 7u);
    EXPECT_EQ(balls->currentlyUsedIndex, 2) << "b0, b2, b3: b3 is the third listed entry";
    EXPECT_TRUE(balls->EntryOf("b3")->_selectedLabel->activeSelf());
    EXPECT_FALSE(balls->EntryOf("b0")->_selectedLabel->activeSelf());
    ASSERT_TRUE(TapNow(DrawerShopController::kBallButtonPath));
    EXPECT_EQ(balls->_snapScrollView->targetIndex(), 2) << "the drawer opens on the worn skin";

    // Owned, the offer skin is listed in its place.
    shop->CloseAll();
    LevelHarness::Clean();
    h.Shutdown();
    // The second boot builds a new scene, so `shop` and `balls` from the first must not be used
    // past this point.
    DrawerShopController* later = BootShop([] { PlayerPrefs::SetInt("Unlocked_b1", 1); });
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(later->m_ballView->_items.size(), 8u);
    // b1 takes index 1, between b0 and b2, which moves each later ball up by one: b3 goes from 2
    // to 3.
    EXPECT_EQ(later->m_ballView->_items[1]->_item->ID, "b1");
}

// With a coin feature pricing the cups, a cup is only ever bought.
struct CoinCase {
    // Used by the suite's name generator as the test's suffix, so it must be unique and hold only
    // characters GoogleTest accepts in a name.
    const char* name;
    std::function<void()> flags;
};
class DrawerShopCoins : public DrawerShopTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(DrawerShopCoins, ACupIsBoughtOnlyThroughItsButtonAndNeverUnlockedByStars) {
    DrawerShopController* shop = BootShop([] {
        GetParam().flags();
        // One price for each cup in catalogue order, starting with c0, so c1 takes the second
        // value, 150. The 149 coins stored below are one short of it.
        RemoteConfigLoader::CurrencyConfig.CupPrices = {100, 150, 200, 250, 300};
        PlayerPrefs::SetInt("cumulatedstars", 1000);
        PlayerPrefs::SetInt(CurrencyManager::COINS_PREF_KEY, 149);
    });
    ASSERT_NE(shop, nullptr);
    for (const char* id : {"c1", "c2", "c3", "c4"}) EXPECT_FALSE(Owned(id)) << id << ": stars never unlock a cup here";
    EXPECT_TRUE(Owned("b7")) << "balls still unlock by stars";
    EXPECT_EQ(PlayerPrefs::GetInt("IsCupUnlocked", 0), 0);
    DrawerShopItemView* c1 = shop->m_bucketView->EntryOf("c1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->_price, 150);
    EXPECT_TRUE(c1->_currencyCost->activeSelf());
    EXPECT_FALSE(c1->_starsCost->activeSelf());
    EXPECT_EQ(c1->_currencyPriceText->text, "150");
    EXPECT_FALSE(c1->_buyButton->activeSelf()) << "149 coins";

    // Short of coins, a press of buy changes nothing and wears nothing.
    c1->Buy();
    EXPECT_FALSE(Owned("c1"));
    // c0 is still worn, so a refused purchase does not go on to the step that wears the cup.
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Cup"), "c0");

    // 149 + 1 = 150, equal to the price: having exactly the price counts as affordable.
    CurrencyManager::Instance()->AddCoins(1);
    shop->OnGameStateChanged();  // the check a level's end runs
    EXPECT_EQ(PlayerPrefs::GetInt("IsCupUnlocked", 0), 1) << "affordable: the dot, not the skin";
    EXPECT_FALSE(Owned("c1"));
    ASSERT_TRUE(TapNow(DrawerShopController::kCupButtonPath));
    // Checked in the hierarchy this time, which needs both the button switched on and the drawer
    // around it open.
    ASSERT_TRUE(c1->_buyButton->activeInHierarchy());
    // c1 is the second listed cup, index 1; the list is scrolled to it so that the tap lands on
    // its entry.
    shop->m_bucketView->_snapScrollView->ScrollTo(1);
    ASSERT_TRUE(TapNow(EntryPath("Cups", "c1", "Buy")));
    EXPECT_TRUE(Owned("c1"));
    // 150 - 150 leaves 0, checked both in the manager's running count and, on the next line, in
    // the stored value that a later start would read.
    EXPECT_EQ(CurrencyManager::Instance()->CumulatedCoins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS_PREF_KEY), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Cup"), "c1") << "a bought cup is worn at once";
    EXPECT_EQ(c1->_currencyPriceText->text, "Unlocked");
    EXPECT_FALSE(c1->_buyButton->activeSelf());
    EXPECT_TRUE(c1->_selectedLabel->activeSelf());
}

// Runs the same test twice, each time with just one of the two flags set, to show that either is
// enough to price cups in coins.
INSTANTIATE_TEST_SUITE_P(Flags, DrawerShopCoins,
                         ::testing::Values(CoinCase{"Currency", [] { RemoteConfigLoader::CurrencyConfig.IsEnabled = true; }},
                                           CoinCase{"BonusLevelOnly", [] { RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelEnabled = true; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawerShopTest, SelectingWearsAnOwnedSkinWithItsEventsAndAnUnownedOneChangesAndSendsNothing) {
    DrawerShopController* shop = BootShop([] {
        RemoteConfigLoader::DrawerShopConfig.HandSkinsEnabled = true;
        PlayerPrefs::SetInt("Unlocked_b4", 1);
    });
    ASSERT_NE(shop, nullptr);
    std::vector<ItemType> changed;
    Shop()->OnSkinChanged.Add([&](ItemType t) { changed.push_back(t); });
    LogCapture log;
    // The handler is called directly because an unowned skin shows no select button to tap.
    shop->OnCollectibleSelect(Shop()->GetItem("b5"));
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Ball"), "b0");
    EXPECT_TRUE(changed.empty());
    EXPECT_FALSE(log.Contains("skin_select"));
    EXPECT_FALSE(log.Contains("HandSkinSelected"));

    ASSERT_TRUE(TapNow(DrawerShopController::kBallButtonPath));
    shop->m_ballView->_snapScrollView->ScrollTo(3);  // b0, b2, b3, b4
    ASSERT_TRUE(TapNow(EntryPath("Balls", "b4", "Select")));
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_Ball"), "b4");
    // Exactly one notification, for the ball; wearing a ball must not announce a change of cup.
    EXPECT_EQ(changed, std::vector<ItemType>{ItemType::Ball});
    EXPECT_TRUE(log.Contains("\"skin_select\" properties={\"current_ball\":\"Name_b4\",\"current_cup\":\"Name_c0\","
                             "\"previous_ball\":\"Name_b0\",\"previous_cup\":\"Name_c0\"}"));
    EXPECT_TRUE(log.Contains("\"HandSkinSelected\" properties={\"hand_name\":\"Name_h0\"}"));
    EXPECT_TRUE(shop->m_ballView->EntryOf("b4")->_selectedLabel->activeSelf());
    EXPECT_FALSE(shop->m_ballView->EntryOf("b0")->_selectedLabel->activeSelf());
    EXPECT_TRUE(shop->m_ballView->EntryOf("b0")->_selectButton->activeSelf());
}

TEST_F(DrawerShopTest, WithTheShopOffTheInterfaceGoesAndNothingIsChecked) {
    // 1000 stars is far above b2's price of 20, so b2 would be unlocked if any check ran at boot.
    DrawerShopController* shop = BootShop([] { PlayerPrefs::SetInt("cumulatedstars", 1000); }, false);
    EXPECT_EQ(shop, nullptr);
    EXPECT_EQ(GameObject::Find(DrawerShopController::kCanvasName), nullptr);
    std::string why;
    EXPECT_EQ(UIDriver::Find(DrawerShopController::kBallButtonPath, &why), nullptr);
    EXPECT_FALSE(Owned("b2"));
    // HasKey tells a flag that was never written from one written as 0, which GetInt with its
    // default could not.
    EXPECT_FALSE(PlayerPrefs::HasKey("IsBallUnlocked"));
    StarManager::Instance()->AddStar(1);
    EXPECT_FALSE(Owned("b2"));
}

TEST_F(DrawerShopTest, TheArrowsStepOneEntryAndStopAtBothEnds) {
    DrawerShopController* shop = BootShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(TapNow(DrawerShopController::kCupButtonPath));
    SnapScrollView* list = shop->m_bucketView->_snapScrollView;
    const std::string previous = std::string(DrawerShopController::kDrawersPath) + "/Cups/Row/Previous";
    const std::string next = std::string(DrawerShopController::kDrawersPath) + "/Cups/Row/Next";
    EXPECT_EQ(list->targetIndex(), 0);
    ASSERT_TRUE(TapNow(previous));
    EXPECT_EQ(list->targetIndex(), 0) << "no step before the first entry";
    // Six presses on five cups give targets 1, 2, 3, 4, 4, 4.
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(TapNow(next));
        EXPECT_EQ(list->targetIndex(), std::min(i, 4)) << "5 cups: the last press stays on the last";
    }
    // One step back from 4 gives 3 at once, so the presses made past the end were not stored up.
    ASSERT_TRUE(TapNow(previous));
    EXPECT_EQ(list->targetIndex(), 3);
    ASSERT_TRUE(TapNow(DrawerShopController::kClosePath));
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_FALSE(shop->m_bucketView->gameObject()->activeSelf());
}

TEST_F(DrawerShopTest, APurchaseKilledAtAnyWriteKeepsTheCoinsAndTheSkinTogether) {
    DrawerShopController* shop = BootShop([] { RemoteConfigLoader::CurrencyConfig.IsEnabled = true; });
    ASSERT_NE(shop, nullptr);
    const std::string dir = std::string(CUPFALL_TEST_OUTPUT) + "/drawer-shop-interrupted";
    const Item* c1 = Shop()->GetItem("c1");
    const int writes = ForEachInterruptedWrite(
        dir, [] { PlayerPrefs::SetInt(CurrencyManager::COINS_PREF_KEY, 400); },
        [&] {
            // The game is booted once for all the rounds, so the manager's count in memory has to
            // be set back to the stored 400; otherwise it would still hold what an earlier round
            // left.
            CurrencyManager::Instance()->SetCumulatedCoins(PlayerPrefs::GetInt(CurrencyManager::COINS_PREF_KEY));
            shop->BuyItem(c1);
        },
        [](int) {
            // Both values are read from storage and not from the managers, since storage is all
            // that outlives a killed game.
            const int coins = PlayerPrefs::GetInt(CurrencyManager::COINS_PREF_KEY);
            const bool owned = PlayerPrefs::GetInt("Unlocked_c1", 0) == 1;
            // c1 costs 150, so 400 becomes 250. The two mixed states are the failures: 400 with
            // the cup is a free skin, and 250 without it is coins lost.
            EXPECT_TRUE((coins == 400 && !owned) || (coins == 250 && owned)) << coins << " coins, owned " << owned;
        });
    // Guards against a loop that passes because it had next to nothing to interrupt.
    EXPECT_GE(writes, 2);
}
}  // namespace

namespace {
TEST_F(DrawerShopTest, AnOpenDrawerKeepsTheExtraBallOfferOutOfSightUntilItCloses) {
    DrawerShopController* shop = BootShop([] {
        Progression::SetLevel(3);  // the start-of-level offer comes from level 3, with adverts
        PublisherSettings s;
        s.TestAds = true;
        s.TestAdSeconds = 0.5f;
        Tavlor::SetSettings(s);
    });
    ASSERT_NE(shop, nullptr);
    RVAddMoreBallsView* offer = RVAddMoreBallsView::Instance();
    ASSERT_NE(offer, nullptr);
    GameObject* button = offer->m_Button->gameObject();
    ASSERT_TRUE(h.RunUntil([&] { return button->activeInHierarchy(); }, 5.f)) << "the offer is up in the menu";
    ASSERT_TRUE(TapNow(DrawerShopController::kBallButtonPath));
    // activeSelf shows that the offer's button itself is switched off, not merely hidden by an
    // inactive parent. The same object must be on again after the drawer closes.
    EXPECT_FALSE(button->activeSelf());
    ASSERT_TRUE(TapNow(DrawerShopController::kClosePath));
    EXPECT_TRUE(button->activeSelf());
}
}  // namespace
