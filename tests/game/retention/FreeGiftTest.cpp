// The free gift: which levels give one, what the draw gives, and the gift
// taken through a test advert in the popup queue.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Assets.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CurrencyManager.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CardView.h"
#include "game/retention/ChooseRewardView.h"
#include "game/retention/FreeGiftManager.h"
#include "game/retention/FreeGiftScreen.h"
#include "game/retention/RewardHandler.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopManager.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
// Waits are written as multiples of this, so Frames(3 * kFps) reads as three seconds at 60 frames
// a second.
constexpr int kFps = 60;

class FreeGiftTest : public UITest {
protected:
    // An ASSERT that fails here ends SetUp at once; Google Test then skips the test body but still
    // runs TearDown.
    void SetUp() override {
        UITest::SetUp();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        PlayerPrefs::DeleteAll();
        Debug::SetLevel(LogLevel::Off);
        std::string error;
        ASSERT_TRUE(ShopCatalogue::Load(Assets::Path("skins.json"), error)) << error;
        ASSERT_TRUE(FreeGiftManager::Load(Assets::Path("retention/free_gift.json"), error)) << error;
        // Has to follow ResetToDefaults(), which would otherwise put the flag back to its default.
        RemoteConfigLoader::GeneralConfig.IsFreeGiftEnabled = true;
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
        shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
        wallet = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
        GameObject::Create("RewardHandler")->AddComponent<RewardHandler>();
        PopupService::Create(70);
        gift = FreeGiftManager::Create();
    }
    // The static state that SetUp() filled is dropped after the base fixture has torn down, so
    // that a later suite in the same binary does not start with these settings, prefs or tables.
    void TearDown() override {
        UITest::TearDown();
        Tavlor::Reset();
        PlayerPrefs::DeleteAll();
        RemoteConfigLoader::ResetToDefaults();
        FreeGiftManager::Clear();
        ShopCatalogue::Clear();
    }
    // Counts n draws by reward type. The seed is set anew at each call, so the same settings and
    // shop state repeat the same sequence. A type that was not drawn has no key in the map.
    std::map<std::string, int> Draws(int n) {
        std::map<std::string, int> out;
        Random::InitState(7);
        for (int i = 0; i < n; ++i) ++out[gift->DrawCard().rewardCategoryModel->rewardType];
        return out;
    }
    // SetUp() fills these in and nothing here deletes them; they are still null if one of its
    // ASSERTs failed first.
    ShopManager* shop = nullptr;
    CurrencyManager* wallet = nullptr;
    FreeGiftManager* gift = nullptr;
};
}  // namespace

TEST_F(FreeGiftTest, ListedLevelsAndMultiplesOfTheLastAreGiftLevels) {
    gift->levels = {3, 8, 10};
    for (int level : {3, 8, 10, 20, 30, 100}) EXPECT_TRUE(gift->IsGiftLevel(level)) << level;
    // 9 is three times 3 but stays out: only the last entry, 10, repeats, so 20 and 30 give a gift
    // while 15 and 25 do not.
    for (int level : {1, 2, 4, 9, 15, 25}) EXPECT_FALSE(gift->IsGiftLevel(level)) << level;
    gift->levels = {4, 0};  // a last entry of 0 is no period
    EXPECT_TRUE(gift->IsGiftLevel(4));
    // 8 is twice 4, yet 4 is not the last entry here, so it counts only as itself.
    EXPECT_FALSE(gift->IsGiftLevel(8));
    gift->levels = {};
    EXPECT_FALSE(gift->IsGiftLevel(5));
}

TEST_F(FreeGiftTest, TheDrawSharesTheKindsAndGivesTheNextSkin) {
    // With 6000 draws a third is 2000, and the margin of 0.03 * n allows 180 either way.
    const int n = 6000;
    std::map<std::string, int> off = Draws(n);
    for (const char* type : {"Balls", "Cups", "Coins"}) EXPECT_NEAR(off[type], n / 3, n * 0.03) << type;
    RemoteConfigLoader::DrawerShopConfig.HandSkinsEnabled = true;
    std::map<std::string, int> on = Draws(n);
    // Four kinds now share the 6000 draws, 1500 each; the 1500 Hands picks turn into coins, which
    // makes 3000 for Coins.
    EXPECT_NEAR(on["Balls"], n / 4, n * 0.03);
    EXPECT_NEAR(on["Cups"], n / 4, n * 0.03);
    EXPECT_NEAR(on["Coins"], n / 2, n * 0.03);  // a Hands pick gives the coins card
    EXPECT_EQ(on.count("Hands"), 0u);

    // The next skin of the kind to unlock, by its place in the shop.
    Random::InitState(7);
    // Hand skins are still on, so about one draw in four is a Balls card and the others are
    // skipped.
    for (int i = 0; i < 50; ++i) {
        ConcreteCardModel card = gift->DrawCard();
        if (card.rewardCategoryModel->rewardType != "Balls") continue;
        EXPECT_EQ(card.rewardModel.stringData, shop->NextItemToUnlock(ItemType::Ball)->ID);
    }

    // No ball skin left: a Balls draw gives the coins card.
    for (const Item* item : *shop->GetAllOfType(ItemType::Ball)) shop->UnlockItem(item);
    RemoteConfigLoader::DrawerShopConfig.HandSkinsEnabled = false;
    std::map<std::string, int> noBalls = Draws(600);
    EXPECT_EQ(noBalls.count("Balls"), 0u);
    // With the hand flag off three kinds share 600 draws, 200 each; the Balls share goes to Coins,
    // so 200 + 200 = 400.
    EXPECT_NEAR(noBalls["Coins"], 400, 60);
}

TEST_F(FreeGiftTest, WithoutAnAdvertOrWithTheFlagOffNothingOpens) {
    gift->TryShow(3);
    Frames(kFps);
    EXPECT_FALSE(gift->freeGiftScreen->IsOpen());
    EXPECT_FALSE(PopupService::Instance()->IsOpen());

    // With test adverts on, the lack of an advert can no longer be the reason, so this half is
    // about the flag.
    PublisherSettings s;
    s.TestAds = true;
    Tavlor::SetSettings(s);
    RemoteConfigLoader::GeneralConfig.IsFreeGiftEnabled = false;
    gift->TryShow(3);
    Frames(kFps);
    EXPECT_FALSE(gift->freeGiftScreen->IsOpen());
}

TEST_F(FreeGiftTest, WithTestAdvertsTheGiftIsTakenThroughAVideo) {
    PublisherSettings s;
    s.TestAds = true;
    s.TestAdSeconds = 1.f;
    Tavlor::SetSettings(s);
    gift->TryShow(2);  // not a gift level
    Frames(kFps);
    EXPECT_FALSE(gift->freeGiftScreen->IsOpen());

    Random::InitState(3);
    bool closed = false;
    // The continuation marks the end of the whole gift; its flag is read at the bottom, after Ok
    // has been tapped.
    gift->TryShow(8).Then([&] { closed = true; });
    ASSERT_TRUE(gift->freeGiftScreen->IsOpen());
    const std::string view = std::string(FreeGiftScreen::kViewPath) + "/";
    const std::string rv = view + ChooseRewardView::kCardsPath + "/Card0/Rv";
    std::string why;
    // The card turns over by itself; its video button comes up.
    ASSERT_TRUE(UIDriver::WaitUntilReady(rv, 5.f, &why)) << why;
    // The card and the coin total are taken before the tap, because the claim changes the wallet
    // and the check needs the amount from before it.
    const ConcreteCardModel card = gift->freeGiftScreen->View()->cards[0]->concreteCardModel;
    const int coins = wallet->CumulatedCoins();
    ASSERT_TRUE(UIDriver::Tap(rv, &why)) << why;
    Frames(3 * kFps);  // the test advert plays and closes
    // The draw decides which check applies: a Coins card carries its amount in intData, the other
    // kinds name a skin in stringData.
    if (card.rewardCategoryModel->rewardType == "Coins") EXPECT_EQ(wallet->CumulatedCoins(), coins + card.rewardModel.intData);
    else EXPECT_TRUE(shop->IsUnlocked(shop->GetItem(card.rewardModel.stringData)));
    const std::string ok = view + ChooseRewardView::kOkPath;
    ASSERT_TRUE(UIDriver::WaitUntilReady(ok, 3.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap(ok, &why)) << why;
    Frames(kFps);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(gift->freeGiftScreen->IsOpen());
    EXPECT_FALSE(PopupService::Instance()->IsOpen());
}

TEST_F(FreeGiftTest, ABrokenGiftFileIsOneErrorNamingTheField) {
    std::string error;
    // Positions count from 0, so levels[1] is the -2; the 3 before it is accepted.
    EXPECT_FALSE(FreeGiftManager::LoadFromText(R"({"levels": [3, -2], "categories": [], "cards": []})", "g.json", error));
    EXPECT_NE(error.find("Free gift \"g.json\": levels[1]"), std::string::npos) << error;
    EXPECT_FALSE(FreeGiftManager::LoadFromText(
        R"({"levels": [3], "categories": [{"name": "b", "rewardType": "Balls", "rewards": [{"skin": "ball_ocean"}]}], "cards": []})",
        "g.json", error));
    EXPECT_NE(error.find("categories[b].rewards[0].skin must be \"ball_cherry\""), std::string::npos) << error;
}
