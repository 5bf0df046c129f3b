// A few hundred balls poured through a dense band of every obstacle: lines
// of gates cut by thin walls with diagonal continuations, a breakable wall,
// a bumper, spinning blades, a sliding gate, a pin field, teleporters. Every
// ball must reach the cup at the bottom or leave play (eaten by a
// subtractor); none may come to rest anywhere in the band.
#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "game/gameplay/obstacles/SpinningBlades.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/gameplay/obstacles/Teleporter.h"
#include "tests/game/gameplay/obstacles/ObstacleFixture.h"

namespace {

// The cup of the test band: a trigger across the bottom that takes every ball.
class Sink : public Component {
public:
    int balls = 0;
    int value = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (!other || !other->gameObject()->CompareTag("Ball")) return;
        Ball* ball = other->gameObject()->GetComponent<Ball>();
        if (!ball || ball->PoolObjectState() != PoolObjectState::Enabled) return;
        balls += 1;
        value += ball->m_BallValue;
        BallManager::Instance()->RemoveBall(ball);
    }
};

class DenseBandTest : public ObstacleFixture {
protected:
    static constexpr float W = 14.f;  // walls at +-7

    void Wall(float x0, float y0, float x1, float y1) {
        GameObject* g = Instantiate(Prefab::Get(ObstacleTemplates::PatternWallName), Vector3(x0, y0, 0.f));
        g->GetComponent<PatternWall>()->Init(Vector3(x0, y0, 0.f), Vector3(x1, y1, 0.f), 0.5f);
    }
    template <class T>
    T* Gate(const char* name, float x0, float x1, float yB, float yT, const std::vector<int>& numbers, bool mystery = false) {
        T* gate = Make<T>(name, Vector3((x0 + x1) * 0.5f, (yB + yT) * 0.5f, 0.f));
        m_Data = Data(numbers, numbers, numbers, numbers);
        m_Data.Width = W;
        gate->Init(x1 - x0, 0.4f * (yT - yB), &m_Data, mystery);
        return gate;
    }

    void BuildBand() {
        // Side walls and the cup.
        Wall(-7.f, 2.f, -7.f, 46.f);
        Wall(7.f, 2.f, 7.f, 46.f);
        GameObject* cup = GameObject::Create("TestCup");
        cup->transform()->SetPosition(Vector3(0.f, 2.5f, 0.f));
        cup->AddComponent<BoxCollider2D>(Vector2(W, 1.f))->SetIsTrigger(true);
        m_Sink = cup->AddComponent<Sink>();

        // Line A, 38 .. 41: walls at -3.5 and 3.5; X3 | hidden gate | -5.
        Wall(-3.5f, 38.f, -3.5f, 41.f);
        Wall(3.5f, 38.f, 3.5f, 41.f);
        Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -7.f, -3.5f, 38.f, 41.f, {3});
        Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -3.5f, 3.5f, 38.f, 41.f, {2}, true);
        Gate<Substractor>(ObstacleTemplates::SubstractorName, 3.5f, 7.f, 38.f, 41.f, {5});
        // Gap A, 34 .. 38: one wall shifts a column, one goes straight on.
        Wall(-3.5f, 38.f, 0.f, 34.f);
        Wall(3.5f, 38.f, 3.5f, 34.f);

        // Line B, 30 .. 34: walls at 0 and 3.5; breakable wall | bumper | X2.
        Wall(0.f, 30.f, 0.f, 34.f);
        Wall(3.5f, 30.f, 3.5f, 34.f);
        BreakableWall* breakable = Make<BreakableWall>(ObstacleTemplates::BreakableWallName, Vector3(-3.5f, 32.f, 0.f));
        breakable->Init(15, 7.f, 1.f, false);
        Bumper* bumper = Make<Bumper>(ObstacleTemplates::BumperName, Vector3(1.75f, 32.f, 0.f));
        bumper->Init(3.5f, 1.6f, Vector2(42.f, 43.f), Vector2(-5.f, 5.f), false);
        Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, 3.5f, 7.f, 30.f, 34.f, {2});

        // Gap B, 25 .. 30: three blades.
        const float a = W - 1.2f, bw = a / 3.f - 0.2f, x0 = bw / 2.f - a / 2.f;
        for (float x : {x0, 0.f, -x0}) {
            auto* blade = Make<SpinningBlades>(ObstacleTemplates::SpinningBladesName, Vector3(x, 27.5f, 0.f));
            blade->Init(bw, 0.5f);
        }

        // Line C, 21 .. 25: one sliding X2 gate.
        auto* sliding = Make<Multiplicator>(ObstacleTemplates::MultiplicatorOscillateName, Vector3(2.f, 23.f, 0.f));
        m_Data = Data({2});
        m_Data.Width = W;
        sliding->Init(4.f, 1.6f, &m_Data, false);

        // Gap C, 16 .. 21: a pin field on the column centres and boundaries.
        // No pin stands within two balls' widths of a side wall: a ball
        // wedged between the wall and a pin under a heap holds an arch as
        // surely as a narrow throat (it did for one pour in a few).
        const float cw = W / 4.f;
        const float rows[] = {17.f, 18.5f, 20.f};
        for (int r = 0; r < 3; ++r) {
            for (int j = 0; j < 4; ++j) {
                float x = r == 1 ? (j < 3 ? -W / 2.f + cw * static_cast<float>(j + 1) : 100.f) : -W / 2.f + cw * (static_cast<float>(j) + 0.5f);
                if (x > 50.f || W / 2.f - std::fabs(x) < 2.f) continue;
                GameObject* pin = Instantiate(Prefab::Get(ObstacleTemplates::PatchinkoPoleName), Vector3(x, rows[r], 0.f));
                pin->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.6f));
            }
        }

        // Line D, 12 .. 16: walls at -3.5, 0, 3.5; X2 | teleporter | -2 | X4.
        for (float x : {-3.5f, 0.f, 3.5f}) Wall(x, 12.f, x, 16.f);
        Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -7.f, -3.5f, 12.f, 16.f, {2});
        Teleporter* from = Make<Teleporter>(ObstacleTemplates::TeleporterName, Vector3(-1.75f, 14.f, 0.f));
        Gate<Substractor>(ObstacleTemplates::SubstractorName, 0.f, 3.5f, 12.f, 16.f, {2});
        Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, 3.5f, 7.f, 12.f, 16.f, {4});
        // Gap D, 7 .. 12: diagonals. The lane between the wall at 3.5 and the
        // diagonal under it is 2.6 balls wide, as in a generated two-line
        // step; a throat under two balls wide can hold an arch of balls.
        Wall(-3.5f, 12.f, -3.5f, 7.f);
        Wall(0.f, 12.f, 3.5f, 7.f);

        // Line E, 4 .. 7: walls at -3.5, 3.5; X2 | the other teleporter | -1.
        Wall(-3.5f, 4.f, -3.5f, 7.f);
        Wall(3.5f, 4.f, 3.5f, 7.f);
        Gate<Multiplicator>(ObstacleTemplates::MultiplicatorName, -7.f, -3.5f, 4.f, 7.f, {2});
        Teleporter* to = Make<Teleporter>(ObstacleTemplates::TeleporterName, Vector3(0.f, 5.5f, 0.f));
        Gate<Substractor>(ObstacleTemplates::SubstractorName, 3.5f, 7.f, 4.f, 7.f, {1});
        from->Init(Vector2(3.5f, 1.6f), to);
        to->Init(Vector2(7.f, 1.2f), from);
    }

    LevelData m_Data;
    Sink* m_Sink = nullptr;
};

TEST_F(DenseBandTest, EveryBallReachesTheCupOrLeavesPlay) {
    BuildBand();
    BallManager* balls = h.Balls();
    const int poured = 300;
    // Poured as a cup pours: ten balls every tenth of a second, along the top.
    for (int i = 0; i < poured; ++i) {
        float x = -5.5f + 11.f * static_cast<float>((i * 37) % 100) / 100.f;
        balls->RequestBall(BallRequest{Vector3(x, 44.5f, 0.f), {}});
        if (i % 10 == 9) h.RunSeconds(0.1f);
    }
    const bool cleared =
        h.RunUntil([&] { return balls->NbBallRequested() == 0 && h.BallsInPlay() == 0; }, 90.f);
    // CUPFALL_SNAPSHOTS=<folder> keeps a picture of the band at the end.
    if (!SnapshotFolder().empty()) Snapshot(SnapshotFolder() + "/dense_band.png", Vector2(0.f, 25.f), 22.f);
    if (!cleared) {
        for (Ball* b : balls->Balls) {
            Vector3 p = b->transform()->position();
            std::printf("left at (%.2f, %.2f) speed %.2f\n", p.x, p.y, b->Velocity().magnitude());
        }
    }
    EXPECT_TRUE(cleared) << h.BallsInPlay() << " balls still in the band";
    EXPECT_GT(m_Sink->balls, poured);  // the multipliers won
    EXPECT_GE(m_Sink->value, m_Sink->balls);
}

}  // namespace
