// Every obstacle drawn offscreen at a phone's portrait size, the way the
// game camera frames a level 15 wide: the gates' panels in their kind's
// colour, their numbers in white over them, the mystery cover.
// CUPFALL_SNAPSHOTS=<folder> keeps the picture (obstacles.png).
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/MultiplierBucket.h"
#include "game/gameplay/obstacles/ObstacleVisual3D.h"
#include "game/config/Cohort.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/gameplay/obstacles/SpinningBlades.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/gameplay/obstacles/Teleporter.h"
#include "tests/game/gameplay/obstacles/ObstacleFixture.h"

namespace {

class LooksTest : public ObstacleFixture {
protected:
    void Wall(float x0, float y0, float x1, float y1) {
        GameObject* g = Instantiate(Prefab::Get(ObstacleTemplates::PatternWallName), Vector3(x0, y0, 0.f));
        g->GetComponent<PatternWall>()->Init(Vector3(x0, y0, 0.f), Vector3(x1, y1, 0.f), 0.5f);
    }
    template <class T>
    T* Gate(const char* name, float x0, float x1, float y, const std::vector<int>& numbers, bool mystery = false) {
        T* gate = Make<T>(name, Vector3((x0 + x1) * 0.5f, y, 0.f));
        m_Data = Data(numbers, numbers, numbers, numbers);
        gate->Init(x1 - x0, 2.f, &m_Data, mystery);
        return gate;
    }
    LevelData m_Data;
};

TEST_F(LooksTest, GatesReadOnAPhoneScreen) {
    // Two lines of gates cut by thin walls, as a level 15 wide has them.
    for (float x : {-2.5f, 2.5f}) Wall(x, 34.f, x, 39.f);
    Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -7.5f, -2.5f, 36.5f, {3});
    Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -2.5f, 2.5f, 36.5f, {5}, true);
    Gate<Substractor>(ObstacleTemplates::SubstractorName, 2.5f, 7.5f, 36.5f, {3});
    Wall(0.f, 25.f, 0.f, 30.f);
    Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -7.5f, 0.f, 27.5f, {10});
    Bumper* bumper = Make<Bumper>(ObstacleTemplates::BumperName, Vector3(3.75f, 27.5f, 0.f));
    bumper->Init(7.5f, 2.f, Vector2(40.f, 41.f), Vector2(-6.f, 6.f), false);
    // A breakable wall, a pair of teleporters, blades and pins below.
    BreakableWall* breakable = Make<BreakableWall>(ObstacleTemplates::BreakableWallName, Vector3(-3.75f, 19.f, 0.f));
    breakable->Init(15, 7.5f, 1.f, false);
    Teleporter* a = Make<Teleporter>(ObstacleTemplates::TeleporterName, Vector3(3.75f, 19.f, 0.f));
    Teleporter* b = Make<Teleporter>(ObstacleTemplates::TeleporterName, Vector3(3.75f, 6.f, 0.f));
    a->Init(Vector2(7.5f, 2.f), b);
    b->Init(Vector2(7.5f, 2.f), a);
    for (float x : {-4.7f, 0.f, 4.7f})
        Make<SpinningBlades>(ObstacleTemplates::SpinningBladesName, Vector3(x, 13.5f, 0.f))->Init(4.4f, 0.5f);
    for (float x : {-5.f, 0.f, 5.f}) {
        GameObject* pin = Instantiate(Prefab::Get(ObstacleTemplates::PatchinkoPoleName), Vector3(x, 10.f, 0.f));
        pin->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.6f));
    }
    for (int i = 0; i < 5; ++i) {
        auto* slot = Make<MultiplierBucket>(ObstacleTemplates::MultiplierBucketName,
                                            Vector3(-6.f + 3.f * static_cast<float>(i), 3.f, 0.f));
        slot->transform()->SetLocalScale(Vector3(3.f, 2.f, 1.f));
        slot->Multiplier = MultiplierBucket::SlotMultipliers(5)[static_cast<size_t>(i)];
    }
    h.Frames(2);

    Picture picture = Render(Vector2(0.f, 22.f), 20.f);
    if (!picture.target) GTEST_SKIP() << "no offscreen renderer";
    if (!SnapshotFolder().empty()) picture.target->SavePNG(SnapshotFolder() + "/obstacles.png");

    auto channels = [](uint32_t p) { return std::array<int, 3>{int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)}; };
    // A gate's panel, beside its number: the kind's colour leads.
    auto green = channels(picture.At(Vector2(-6.9f, 36.5f)));
    EXPECT_GT(green[1], green[0] + 40) << "multiplier panel";
    auto red = channels(picture.At(Vector2(6.9f, 36.5f)));
    EXPECT_GT(red[0], red[1] + 60) << "subtractor panel";
    auto purple = channels(picture.At(Vector2(-2.0f, 36.5f)));
    EXPECT_GT(purple[2], purple[1] + 40) << "mystery cover";
    auto orange = channels(picture.At(Vector2(6.8f, 27.3f)));
    EXPECT_GT(orange[0], orange[2] + 100) << "bumper";
    // The numbers are light over their panels: some pixel of the "X10" is near white.
    int brightest = 0;
    for (float x = -5.f; x <= -2.5f; x += 0.05f)
        for (float y = 27.f; y <= 28.f; y += 0.05f) {
            auto c = channels(picture.At(Vector2(x, y)));
            brightest = std::max(brightest, std::min({c[0], c[1], c[2]}));
        }
    EXPECT_GT(brightest, 220) << "the gate's number";
}

// With cohort "AB_ZoningTheme" gates wear the zoned look: its body takes the
// material of the gate's number, its borders keep their width however wide
// the gate, and it sits a margin inside the slot.
TEST_F(LooksTest, ZonedLookTakesTheMaterialOfTheNumber) {
    Tavlor::SetPlayerCohort(Cohort::AB_ZoningTheme);
    struct Case {
        float width;
        int number;
    };
    const Case cases[] = {{5.f, 3}, {7.5f, 10}, {3.75f, 2}};
    float y = 36.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto* gate = Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -c.width / 2.f, c.width / 2.f, y, {c.number});
        y -= 6.f;
        auto* look = dynamic_cast<ObstacleVisual3D*>(gate->n_usedVisual);
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(gate->m_objectVisual->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(look->transform()->localScale().x, c.width - look->m_margin);
        EXPECT_EQ(look->m_jellyRenderer[0]->sharedMaterial(), ObstacleMaterials::ZonedGate(true, c.number));
        for (Transform* border : look->m_borders) EXPECT_NEAR(border->lossyScale().x, 1.f, 1e-4f);
        EXPECT_EQ(gate->ShownText(), "X" + std::to_string(c.number));
    }
    h.Frames(2);
    if (!SnapshotFolder().empty()) Snapshot(SnapshotFolder() + "/zoned.png", Vector2(0.f, 30.f), 12.f);
    Tavlor::SetPlayerCohort("");
}

}  // namespace
