// Mystery-prize walls on the real scene: the prize drawn from its weights
// and what may be offered, the wall bursting with its stars and with its
// skin, and the skin prize popup at the next level claimed through a test
// advert (or not).
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/PopupService.h"
#include "game/config/SortingOrders.h"
#include "game/core/StarManager.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/shop/ShopManager.h"
#include "game/ui/BreakableSkinCollectedView.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

struct PrizeSetup {
    bool adverts = true;
    bool shop = true;
    float stars = 50.f;
    float items = 500.f;
    bool useRV = true;
    bool useFS = true;
};

class MysteryWallTest : public ::testing::Test {
protected:
    void Boot(const PrizeSetup& s) {
        LevelHarness::Options options;
        options.beforeStart = [s] {
            ObstacleTemplates::Register();
            PublisherSettings ads;
            ads.TestAds = s.adverts;
            ads.TestAdSeconds = 0.2f;
            Tavlor::SetSettings(ads);
            RemoteConfigLoader::DrawerShopConfig.Enabled = s.shop;
            RemoteConfigLoader::MysteryPrize.Enabled = true;
            RemoteConfigLoader::MysteryPrize.StarChance = s.stars;
            RemoteConfigLoader::MysteryPrize.ItemChance = s.items;
            RemoteConfigLoader::MysteryPrize.UseRV = s.useRV;
            RemoteConfigLoader::MysteryPrize.UseFS = s.useFS;
            GameScenes::AddGameContributor("Popups", [] { PopupService::Create(SortingOrders::Popup); });
            GameScenes::AddGameContributor("SkinPrize", [] { BreakableSkinCollectedView::Create(); });
        };
        ASSERT_TRUE(h.Boot(options));
    }
    // A mystery wall 4 wide well above the level, its prize drawn.
    static BreakableWall* NewWall(int goal = 5) {
        GameObject* g = Instantiate(Prefab::Get(ObstacleTemplates::BreakableWallName), Vector3(0.f, 20.f, 0.f));
        BreakableWall* wall = g ? g->GetComponent<BreakableWall>() : nullptr;
        if (wall) wall->Init(goal, 4.f, 1.f, true);
        return wall;
    }
    // Balls dropped one above another onto the wall; the physics does the rest.
    void DropBalls(int n) {
        for (int i = 0; i < n; ++i) {
            Ball* b = h.Balls()->m_Pool->CreatePoolable(Vector3(0.2f * static_cast<float>(i % 3) - 0.2f, 25.f + 1.2f * static_cast<float>(i), 0.f));
            b->Reset();
        }
    }
    static int PrizeCount(BreakableReward prize, int draws) {
        int n = 0;
        for (int i = 0; i < draws; ++i) {
            BreakableWall* wall = NewWall();
            if (wall && wall->HasReward && wall->SelectedReward == prize) ++n;
            if (wall) Object::Destroy(wall->gameObject());
        }
        return n;
    }
    // The next level, as the win screen's button would start it.
    void NextLevel() {
        const uint64_t before = h.Game()->GetInstanceID();
        SceneManager::LoadScene(GameScenes::GameScene);
        ASSERT_TRUE(h.RunUntil([&] {
            GameManager* gm = LevelHarness::Game();
            return gm && gm->GetInstanceID() != before && gm->m_NbrStep > 0;
        }, 5.f));
    }
    static bool PopupOpen() {
        PopupService* popups = PopupService::Instance();
        return popups && popups->openName() == BreakableSkinCollectedView::kName;
    }

    LevelHarness h;
};

TEST(BreakableWallDraw, WeightsGiveStarsBelowTheStarWeightElseTheSkinAndNothingWithoutWeights) {
    struct Case {
        float s, t, r;
        std::optional<BreakableReward> prize;
    } cases[] = {
        {50, 500, 0, BreakableReward::Stars},      {50, 500, 49.9f, BreakableReward::Stars},
        {50, 500, 50, BreakableReward::Item},      {50, 500, 550, BreakableReward::Item},  // the end of the range: the last prize
        {50, 0, 50, BreakableReward::Stars},       // no skin weight: the end of the range is still the stars
        {0, 500, 0, BreakableReward::Item},        {0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BreakableWall::DrawReward(c.s, c.t, c.r), c.prize) << c.s << " " << c.t << " " << c.r;
}

// Weights 50 and 500 with locked skins, the shop on and an advert to claim
// with: the skin comes 500 times in 550.
TEST_F(MysteryWallTest, SkinComesAtItsWeightWhenItCanBeClaimed) {
    Boot({});
    const int draws = 1500;
    const double share = static_cast<double>(PrizeCount(BreakableReward::Item, draws)) / draws;
    EXPECT_NEAR(share, 500.0 / 550.0, 0.03);
}

// Without locked skins, without the shop or without an advert, the wall
// offers the stars every time.
TEST_F(MysteryWallTest, StarsOnlyWhenTheSkinCouldNotBeHad) {
    struct Case {
        const char* what;
        PrizeSetup setup;
        bool unlockAll;
    } cases[] = {{"no locked skin", {}, true},
                 {"shop off", {.shop = false}, false},
                 {"no advert", {.adverts = false}, false},
                 {"no advert kind allowed", {.useRV = false, .useFS = false}, false}};
    for (const Case& c : cases) {
        Boot(c.setup);
        if (c.unlockAll)
            for (const Item* item : ShopManager::Instance()->Items()) ShopManager::Instance()->UnlockItem(item);
        EXPECT_EQ(PrizeCount(BreakableReward::Stars, 40), 40) << c.what;
        h.Shutdown();
    }
}

TEST_F(MysteryWallTest, BurstingWithStarsAddsThreeToTheStoreAndToTheLevel) {
    Boot({.items = 0.f});
    BreakableWall* wall = NewWall(5);
    ASSERT_TRUE(wall && wall->HasReward && wall->SelectedReward == BreakableReward::Stars);
    EXPECT_TRUE(wall->StarObject->activeSelf());
    const int stored = StarManager::Instance()->CumulatedStars();
    DropBalls(8);
    ASSERT_TRUE(h.RunUntil([&] { return wall->m_IsExplosed; }, 10.f)) << wall->m_NbrBallsOnIt << " balls on it";
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), stored + 3);
    EXPECT_EQ(h.Game()->m_extraStarsCollected, 3);
    EXPECT_FALSE(wall->BubbleArea->activeSelf());
    // Later balls change nothing.
    wall->ReceiveBall();
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), stored + 3);
}

// The skin is remembered at the burst and offered at the next level's
// start; a claim through a watched video unlocks it.
TEST_F(MysteryWallTest, BurstingWithASkinOffersItAtTheNextLevel) {
    Boot({.stars = 0.f});
    BreakableWall* wall = NewWall(5);
    ASSERT_TRUE(wall && wall->SelectedReward == BreakableReward::Item && wall->collectible);
    const Item* skin = wall->collectible;
    Transform* anchor = skin->ItemType == ItemType::Cup ? wall->CupParent : wall->BallParent;
    ASSERT_EQ(anchor->childCount(), 1);
    EXPECT_EQ(anchor->GetChild(0)->gameObject()->GetComponent<Collider2D>(), nullptr) << "a picture, not a ball";
    DropBalls(8);
    ASSERT_TRUE(h.RunUntil([&] { return wall->m_IsExplosed; }, 10.f));
    EXPECT_EQ(PlayerPrefs::GetString("Skin_Was_Collected"), "true");
    EXPECT_EQ(PlayerPrefs::GetString("Collected_Skin"), skin->ID);
    EXPECT_FALSE(PopupOpen()) << "offered at the next level, not now";

    NextLevel();
    ASSERT_TRUE(h.RunUntil([] { return UIDriver::IsReady(BreakableSkinCollectedView::ClaimPath()); }, 3.f));
    ASSERT_TRUE(UIDriver::Tap(BreakableSkinCollectedView::ClaimPath()));
    ASSERT_TRUE(h.RunUntil([] { return Tavlor::IsShowingTestAdvert(); }, 1.f));
    ASSERT_TRUE(h.RunUntil([] { return !Tavlor::IsShowingTestAdvert(); }, 60.f));
    ASSERT_TRUE(h.RunUntil([] { return !PopupOpen(); }, 2.f));
    EXPECT_TRUE(ShopManager::Instance()->IsUnlocked(ShopManager::Instance()->GetItem(skin->ID)));
    EXPECT_EQ(PlayerPrefs::GetString("Skin_Was_Collected"), "false");
}

// With videos not allowed for it, the claim plays an interstitial and the
// skin is unlocked when it closes.
TEST_F(MysteryWallTest, ClaimByInterstitialWhenVideosAreNotAllowed) {
    Boot({.useRV = false});
    const Item* skin = ShopManager::Instance()->NextItemToUnlock();
    ASSERT_NE(skin, nullptr);
    h.Game()->SkinCollected(skin);
    NextLevel();
    ASSERT_TRUE(h.RunUntil([] { return UIDriver::IsReady(BreakableSkinCollectedView::ClaimPath()); }, 3.f));
    Debug::SetLevel(LogLevel::Info);
    LogCapture log;
    ASSERT_TRUE(UIDriver::Tap(BreakableSkinCollectedView::ClaimPath()));
    ASSERT_TRUE(h.RunUntil([] { return Tavlor::IsShowingTestAdvert(); }, 1.f));
    ASSERT_TRUE(h.RunUntil([] { return !Tavlor::IsShowingTestAdvert() && !PopupOpen(); }, 60.f));
    EXPECT_TRUE(ShopManager::Instance()->IsUnlocked(skin));
    EXPECT_TRUE(log.Contains("test advert: interstitial"));
    EXPECT_FALSE(log.Contains("test advert: rewarded")) << "no video was asked for";
}

// A skipped video and "no thanks" both close the popup with the skin locked;
// without any advert the claim does nothing.
TEST_F(MysteryWallTest, PopupLeavesTheSkinLockedWhenNotPaidFor) {
    enum class Way { SkipVideo, NoThanks, ClaimWithoutAdvert };
    for (Way way : {Way::SkipVideo, Way::NoThanks, Way::ClaimWithoutAdvert}) {
        Boot({.adverts = way != Way::ClaimWithoutAdvert});
        const Item* skin = ShopManager::Instance()->NextItemToUnlock();
        ASSERT_NE(skin, nullptr);
        h.Game()->SkinCollected(skin);
        NextLevel();
        ASSERT_TRUE(h.RunUntil([] { return UIDriver::IsReady(BreakableSkinCollectedView::NoThanksPath()); }, 3.f));
        if (way == Way::SkipVideo) {
            ASSERT_TRUE(UIDriver::Tap(BreakableSkinCollectedView::ClaimPath()));
            ASSERT_TRUE(h.RunUntil([] { return UIDriver::IsReady("TestAdvert/Panel/Skip"); }, 2.f));
            ASSERT_TRUE(UIDriver::Tap("TestAdvert/Panel/Skip"));
        } else if (way == Way::NoThanks) {
            ASSERT_TRUE(UIDriver::Tap(BreakableSkinCollectedView::NoThanksPath()));
        } else {
            ASSERT_TRUE(UIDriver::Tap(BreakableSkinCollectedView::ClaimPath()));
            h.RunSeconds(1.f);
            EXPECT_TRUE(PopupOpen()) << "nothing to watch: the popup stays for \"no thanks\"";
            ASSERT_TRUE(UIDriver::Tap(BreakableSkinCollectedView::NoThanksPath()));
        }
        EXPECT_TRUE(h.RunUntil([] { return !PopupOpen(); }, 3.f)) << static_cast<int>(way);
        EXPECT_FALSE(ShopManager::Instance()->IsUnlocked(skin)) << static_cast<int>(way);
        h.Shutdown();
    }
}

}  // namespace
