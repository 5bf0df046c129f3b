// Skins on the level's balls and cups: the worn skin when the shop is on, the
// default look when it is off, and a change of skin during the level.
#include <gtest/gtest.h>

#include "engine/render/ShapeRenderer.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Progression.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/shop/ShopManager.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {

class SkinTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        LevelHarness::Options o;
        bool shopOn = GetParam();
        o.beforeStart = [shopOn] { RemoteConfigLoader::DrawerShopConfig.Enabled = shopOn; };
        ASSERT_TRUE(h.Boot(o));
        ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
        shop = ShopManager::Instance();
        ASSERT_NE(shop, nullptr);
    }
    // Another skin of the kind than the one worn now.
    const Item* Other(ItemType type) {
        const Item* worn = shop->CurrentlySelected(type);
        for (const Item* i : *shop->GetAllOfType(type))
            if (i != worn) return i;
        return nullptr;
    }
    Ball* ServeOne() {
        Ball* served = nullptr;
        h.Balls()->RequestBall(BallRequest{Vector3(0.f, 10.f, 0.f), [&](Ball* b) { served = b; }});
        h.RunUntil([&] { return served != nullptr; }, 1.f);
        return served;
    }
    LevelHarness h;
    ShopManager* shop = nullptr;
};

TEST_P(SkinTest, CupsWearTheirSkin) {
    const bool shopOn = GetParam();
    BallBucket* cup = h.Cup(0);
    ASSERT_NE(cup->m_cacheSkin, nullptr);
    auto* look = cup->m_cacheSkin->GetComponent<ShapeRenderer>();
    const Item* expected = shopOn ? shop->CurrentlySelected(ItemType::Cup) : shop->GetDefault(ItemType::Cup);
    EXPECT_EQ(look->sharedMaterial(), GameplayTemplates::SkinMaterial(expected));
    const Item* other = Other(ItemType::Cup);
    ASSERT_NE(other, nullptr);
    shop->UnlockItem(other);
    shop->SelectItem(other);
    h.Frames(1);
    look = cup->m_cacheSkin->GetComponent<ShapeRenderer>();
    EXPECT_EQ(look->sharedMaterial(), GameplayTemplates::SkinMaterial(shopOn ? other : shop->GetDefault(ItemType::Cup)));
    int skins = 0;
    for (Transform* t : cup->m_modeContent->transform()->children()) skins += t->gameObject()->IsDestroying() ? 0 : 1;
    EXPECT_EQ(skins, 1);  // the old skin went
}

// The hand is drawn in the worn hand skin's colours (the default one while
// hand skins are off), with fingers, and only the held cup has one.
TEST(HandTest, OnlyTheHeldCupHasAHandInTheWornSkinsLook) {
    LevelHarness h;
    LevelHarness::Options o;
    o.beforeStart = [] { RemoteConfigLoader::DrawerShopConfig.HandSkinsEnabled = true; };
    ASSERT_TRUE(h.Boot(o));
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    ShopManager* shop = ShopManager::Instance();
    const Item* mitten = nullptr;
    for (const Item* i : *shop->GetAllOfType(ItemType::Hand))
        if (i->Look.Shape == SkinShape::Mitten) mitten = i;
    ASSERT_NE(mitten, nullptr);
    for (const Item* worn : {shop->CurrentlySelected(ItemType::Hand), mitten}) {
        SCOPED_TRACE(worn->ID);
        shop->UnlockItem(worn);
        shop->SelectItem(worn);
        h.Frames(1);
        for (BallBucket* cup : h.Game()->m_BallBucketList)
            EXPECT_EQ(cup->m_HandObject->activeInHierarchy(), cup == h.HeldCup()) << cup->gameObject()->name();
        BallBucket* held = h.HeldCup();
        ASSERT_NE(held->m_cacheHandSkin, nullptr);
        int inSkin = 0, parts = 0;
        for (ShapeRenderer* part : held->m_cacheHandSkin->GetComponentsInChildren<ShapeRenderer>()) {
            ++parts;
            inSkin += part->color == worn->Look.Primary || part->color == worn->Look.Secondary ? 1 : 0;
        }
        EXPECT_GE(parts, 4) << "a wrist, a palm, fingers or a mitt, a thumb";
        EXPECT_GE(inSkin * 10, parts * 8) << "the hand is in the skin's colours";
    }
}

TEST_P(SkinTest, BallsWearTheWornBallSkinAndAChangeRebuildsThePool) {
    const bool shopOn = GetParam();
    Ball* before = ServeOne();
    ASSERT_NE(before, nullptr);
    const MaterialPtr plain = GameplayTemplates::BallMaterial();
    const Item* worn = shop->CurrentlySelected(ItemType::Ball);
    EXPECT_EQ(before->m_MeshRenderer->sharedMaterial(), shopOn ? GameplayTemplates::SkinMaterial(worn) : plain);
    Ref<Ball> old = before;
    const Item* other = Other(ItemType::Ball);
    ASSERT_NE(other, nullptr);
    shop->UnlockItem(other);
    shop->SelectItem(other);
    h.Frames(2);
    EXPECT_FALSE(old);  // every ball of the old pool was destroyed
    EXPECT_EQ(h.Balls()->NbLockInstance(), 0);
    Ball* after = ServeOne();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_MeshRenderer->sharedMaterial(), shopOn ? GameplayTemplates::SkinMaterial(other) : plain);
}

INSTANTIATE_TEST_SUITE_P(Shop, SkinTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });
}  // namespace

namespace {
// On a coin bonus level the balls are coins, keep their face to the player,
// and the final bucket pays a coin a ball.
TEST(CoinBonusLevel, BallsAreCoinsAndEachOneInTheFinalBucketPays) {
    LevelHarness h;
    LevelHarness::Options o;
    o.beforeStart = [] {
        RemoteConfigLoader::GeneralConfig.IsCurrencyBonusLevelEnabled = true;
        Progression::SetLevel(5);  // the first bonus level of the data
    };
    ASSERT_TRUE(h.Boot(o));
    ASSERT_TRUE(BallManager::CurrencyBonusLevelActive());
    ASSERT_TRUE(h.RunUntil([&] { return h.Game()->m_CurrentStep == 0; }, 10.f));
    Ball* served = nullptr;
    h.Balls()->RequestBall(BallRequest{Vector3(0.f, 10.f, 0.f), [&](Ball* b) { served = b; }});
    ASSERT_TRUE(h.RunUntil([&] { return served != nullptr; }, 1.f));
    EXPECT_EQ(served->m_MeshRenderer->sharedMaterial(), GameplayTemplates::CoinBallMaterial());
    EXPECT_TRUE(served->transform()->rotation() == Quaternion::identity());
    EXPECT_EQ(GameplayTemplates::CoinBallMaterial()->color(), CurrencyBonusLevelConfig::Current()->CoinPrefab.Primary);
    h.General()->StartGame();
    h.Game()->NbActiveBall = 1000;
    int coinsBefore = CurrencyManager::Instance()->CumulatedCoins();
    h.Game()->FinalCollectBall(served, 1, 1, 1, false);
    h.Game()->FinalCollectBall(served, 1, 2, 2, false);
    EXPECT_EQ(h.Game()->m_NbrCoinsCollected, 2);
    EXPECT_EQ(CurrencyManager::Instance()->CumulatedCoins(), coinsBefore + 2);
}

// Off the bonus levels and with the coin feature off, no coin is earned.
TEST(CoinBonusLevel, OrdinaryLevelsPayNoCoins) {
    LevelHarness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_FALSE(BallManager::CurrencyBonusLevelActive());
    h.General()->StartGame();
    h.Game()->NbActiveBall = 1000;
    h.Game()->FinalCollectBall(nullptr, 1, 1, 1, false);
    EXPECT_EQ(h.Game()->m_NbrCoinsCollected, 0);
}
}  // namespace
