// The zones (ball shrinker, lost-ball catcher, pachinko slots) and the
// templates as the level generator finds them by name.
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Text.h"
#include "game/gameplay/obstacles/Ballshrinker.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/DestroyLostBalls.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/MultiplierBucket.h"
#include "game/gameplay/obstacles/ObstacleVisual2D.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/gameplay/obstacles/SpinningBlades.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/gameplay/obstacles/Teleporter.h"
#include "game/level/LevelCatalogue.h"
#include "game/services/QualityController.h"
#include "tests/game/gameplay/obstacles/ObstacleFixture.h"

namespace {

using ZonesTest = ObstacleFixture;

// The ball is dropped from two units above the zone and checked two units below it, so it has
// crossed the zone by then. The expected size depends on the active quality tier, so the test
// holds whichever tier the run picks.
TEST_F(ZonesTest, ShrinkerShrinksBallsOnTiersThatSwitchItOn) {
    const QualityConfig* tier = QualityController::Active();
    ASSERT_NE(tier, nullptr);
    GameObject* zone = Instantiate(Prefab::Get(ObstacleTemplates::BallShrinkerName), Vector3(0.f, 25.f, 0.f));
    ASSERT_NE(zone, nullptr);
    Ball* ball = Serve(Vector3(1.f, 27.f, 0.f), false);
    ASSERT_NE(ball, nullptr);
    // Read before any physics step, so it holds the size the ball was served with, which a tier
    // with the shrinker off must leave unchanged.
    const float before = ball->transform()->localScale().x;
    ASSERT_TRUE(h.RunUntil([&] { return ball->transform()->position().y < 23.f; }, 2.f));
    EXPECT_FLOAT_EQ(ball->transform()->localScale().x,
                    tier->IsBallShrinkerActive ? Ballshrinker::kShrunkScale : before);
}

// Five balls fall side by side, at x = -4, -2, 0, 2 and 4, so the catcher has to work across its
// width and not just at its centre.
TEST_F(ZonesTest, LostBallCatcherTakesBallsOutOfPlayForGood) {
    GameObject* zone = Instantiate(Prefab::Get(ObstacleTemplates::DestroyLostBallName), Vector3(0.f, 25.f, 0.f));
    ASSERT_NE(zone, nullptr);
    BallManager* balls = h.Balls();
    // A Ref turns false once its object is destroyed, so it can still be tested after the ball is
    // gone, where a raw pointer would dangle.
    std::vector<Ref<Ball>> lost;
    for (int i = 0; i < 5; ++i) lost.emplace_back(Serve(Vector3(-4.f + 2.f * static_cast<float>(i), 28.f, 0.f), false));
    // Taken after the five serves, so their slots are already in the count and it must fall by
    // exactly five.
    const int locked = balls->NbLockInstance();
    h.RunSeconds(1.5f);
    for (const Ref<Ball>& b : lost) EXPECT_FALSE(b) << "a lost ball is destroyed";
    EXPECT_EQ(balls->NbLockInstance(), locked - 5);  // their pool slots are free again
}

// One ball through a slot with multiplier 5 must add five to the final bucket's buffer, and the
// ball itself must be gone.
TEST_F(ZonesTest, MultiplierSlotCountsEachBallItsMultiplierTimes) {
    FinalBallBucket* bucket = h.Final();
    ASSERT_NE(bucket, nullptr);
    MultiplierBucket* slot = Make<MultiplierBucket>(ObstacleTemplates::MultiplierBucketName, Vector3(0.f, 25.f, 0.f));
    ASSERT_NE(slot, nullptr);
    slot->transform()->SetLocalScale(Vector3(2.f, 2.f, 1.f));
    // Set before the first frame runs, because the label and the bucket link are read right after
    // that frame.
    slot->Multiplier = 5;
    h.Frames(1);
    EXPECT_EQ(slot->_bucket, bucket);
    EXPECT_EQ(slot->_multiplierText->text, "X5");
    const int before = bucket->NbBallInsideBuffer;
    Ref<Ball> ball(Serve(Vector3(0.f, 28.f, 0.f), false));
    // The empty Ref marks the moment the slot has consumed the ball, so the buffer is compared
    // only after that.
    ASSERT_TRUE(h.RunUntil([&] { return !ball; }, 2.f));
    EXPECT_EQ(bucket->NbBallInsideBuffer, before + 5);
    // The values mirror around the middle and grow with the distance from it: 2, 3, 5, then 10. An
    // odd count has a single 2 in the centre, an even one has two. With nine slots the fourth step
    // out would go past the end of that row, so it stays at 10.
    EXPECT_EQ(MultiplierBucket::SlotMultipliers(5), (std::vector<int>{5, 3, 2, 3, 5}));
    EXPECT_EQ(MultiplierBucket::SlotMultipliers(4), (std::vector<int>{3, 2, 2, 3}));
    EXPECT_EQ(MultiplierBucket::SlotMultipliers(9), (std::vector<int>{10, 10, 5, 3, 2, 3, 5, 10, 10}));
}

// Every obstacle the level catalogue names is registered under that name
// and builds the part the generator looks for.
TEST_F(ZonesTest, CatalogueTemplateNamesBuildTheirObstacles) {
    const LevelCatalogue* catalogue = LevelCatalogue::Shared();
    ASSERT_NE(catalogue, nullptr);
    using Check = bool (*)(GameObject*);
    // Lambdas that capture nothing convert to plain function pointers, so the table can pair each
    // catalogue key with its own test. The plain gates must also lack Oscillate; otherwise
    // swapping the still and the moving template would go unnoticed.
    const std::pair<const char*, Check> fields[] = {
        {"m_multiplicatorPrefab", [](GameObject* g) { return g->GetComponent<Multiplicator>() && !g->GetComponent<Oscillate>(); }},
        {"m_multiplicatorOscillatePrefab", [](GameObject* g) { return g->GetComponent<Multiplicator>() && g->GetComponent<Oscillate>(); }},
        {"m_substractorPrefab", [](GameObject* g) { return g->GetComponent<Substractor>() && !g->GetComponent<Oscillate>(); }},
        {"m_substractorOscillatePrefab", [](GameObject* g) { return g->GetComponent<Substractor>() && g->GetComponent<Oscillate>(); }},
        {"m_bumperPrefab", [](GameObject* g) { return g->GetComponent<Bumper>() != nullptr; }},
        {"m_TeleporterObject", [](GameObject* g) { return g->GetComponent<Teleporter>() != nullptr; }},
        {"m_SpinningBlades", [](GameObject* g) { return g->GetComponent<SpinningBlades>() != nullptr; }},
        {"m_BreakableWallObject", [](GameObject* g) { return g->GetComponent<BreakableWall>() != nullptr; }},
        {"m_PatternWall", [](GameObject* g) { return g->GetComponent<PatternWall>() != nullptr; }},
        {"m_BallShrinkerPrefab", [](GameObject* g) { return g->GetComponent<Ballshrinker>() != nullptr; }},
        {"m_DestroyLostBall", [](GameObject* g) { return g->GetComponent<DestroyLostBalls>() != nullptr; }},
        {"m_PatchinkoPole", [](GameObject* g) { return g->GetComponent<CircleCollider2D>() != nullptr; }},
    };
    for (const auto& [field, check] : fields) {
        // All the entries share the assertions below, so the trace is what tells which key failed.
        SCOPED_TRACE(field);
        auto it = catalogue->m_PrefabNames.find(field);
        // This has to stop the test on a missing key, since the next line dereferences the
        // iterator.
        ASSERT_NE(it, catalogue->m_PrefabNames.end());
        const Prefab* prefab = Prefab::Get(it->second);
        ASSERT_NE(prefab, nullptr) << it->second;
        GameObject* g = Instantiate(prefab, Vector3(0.f, 30.f, 0.f));
        EXPECT_TRUE(check(g));
        // Each object is built at the same spot, so it is removed before the next one is made.
        Object::Destroy(g);
    }
}

// Gates of a kind share one material: a theme that colours it colours them all.
TEST_F(ZonesTest, GatesOfAKindShareTheirMaterial) {
    // The gates are handed a pointer to this data, so it is declared outside the loop and lives
    // until the end of the test.
    LevelData data = Data({2, 3, 4, 5, 6});
    std::vector<Multiplicator*> gates;
    for (int i = 0; i < 4; ++i) {
        auto* gate = Make<Multiplicator>(ObstacleTemplates::MultiplicatorName, Vector3(0.f, 20.f + 3.f * static_cast<float>(i), 0.f));
        ASSERT_NE(gate, nullptr);
        gate->Init(5.f, 2.f, &data, false);
        gates.push_back(gate);
    }
    // The colour changes only after all four gates are initialised. A gate holding its own copy of
    // the material would still show the old colour and fail below.
    Color themed = Color::Hex(0x123456);
    ObstacleMaterials::Multiplicator()->SetColor(themed);
    for (Multiplicator* gate : gates) {
        auto* look = dynamic_cast<ObstacleVisual2D*>(gate->n_usedVisual);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->m_background->sharedMaterial(), ObstacleMaterials::Multiplicator());
        EXPECT_EQ(look->m_background->sharedMaterial()->color(), themed);
    }
    // The material is reached through a static accessor and not owned by this test, so its colours
    // are put back for whatever runs next.
    ObstacleMaterials::ResetColors();
}

}  // namespace
