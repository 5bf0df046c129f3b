// The walls of an obstacle band under real physics: the thin pattern walls'
// round caps, and the breakable wall that sags under its balls and bursts at
// its goal.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/BreakableWallPart.h"
#include "game/gameplay/obstacles/PatternWall.h"
#include "tests/game/gameplay/obstacles/ObstacleFixture.h"

namespace {

using WallsTest = ObstacleFixture;

PatternWall* Wall(ObstacleFixture& f, const Vector3& from, const Vector3& to, float width = 0.5f) {
    (void)f;
    GameObject* g = Instantiate(Prefab::Get(ObstacleTemplates::PatternWallName), from);
    PatternWall* wall = g ? g->GetComponent<PatternWall>() : nullptr;
    if (wall) wall->Init(from, to, width);
    return wall;
}

TEST_F(WallsTest, PatternWallSpansStartToEndWithRoundCaps) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {{{0.f, 20.f, 0.f}, {0.f, 24.f, 0.f}}, {{-3.f, 20.f, 0.f}, {2.f, 15.f, 0.f}}};
    for (const Case& c : cases) {
        PatternWall* wall = Wall(*this, c.from, c.to);
        ASSERT_NE(wall, nullptr);
        const float len = Vector3::Distance(c.from, c.to);
        EXPECT_NEAR(wall->Length(), len, 1e-4f);
        // The up axis points from start to end; the end cap sits at the end.
        Vector3 up = wall->transform()->up();
        EXPECT_NEAR(up.x, (c.to - c.from).x / len, 1e-4f);
        EXPECT_NEAR(up.y, (c.to - c.from).y / len, 1e-4f);
        Vector3 end = wall->m_N3->position();
        EXPECT_NEAR(end.x, c.to.x, 1e-4f);
        EXPECT_NEAR(end.y, c.to.y, 1e-4f);
        // Both caps collide as circles as wide as the wall.
        for (Transform* cap : {wall->m_N1, wall->m_N3}) {
            auto* circle = cap->gameObject()->GetComponent<CircleCollider2D>();
            ASSERT_NE(circle, nullptr);
            EXPECT_NEAR(circle->radius() * cap->lossyScale().x, 0.25f, 1e-4f);
        }
        Object::Destroy(wall->gameObject());
    }
}

// A ball landing a little off the middle of a wall's top rolls off it: a
// flat top would hold it there (its centre is over the top) and the lane
// behind it would jam.
TEST_F(WallsTest, BallLandingOnAWallTopRollsOff) {
    const float offsets[] = {0.08f, -0.12f, 0.2f};
    for (float dx : offsets) {
        SCOPED_TRACE(dx);
        PatternWall* wall = Wall(*this, Vector3(0.f, 20.f, 0.f), Vector3(0.f, 24.f, 0.f));
        ASSERT_NE(wall, nullptr);
        Ball* ball = Serve(Vector3(dx, 27.f, 0.f), false);
        ASSERT_NE(ball, nullptr);
        h.RunSeconds(3.f);
        EXPECT_LT(ball->transform()->position().y, 22.f);
        h.Balls()->RemoveBall(ball);
        Object::Destroy(wall->gameObject());
        h.Frames(1);
    }
}

// The narrowest passage a pin field leaves: a pin at a column centre of a
// level 15 wide cut in 4 (x = -5.625), beside the side wall (face at -7),
// 1.1 ball widths apart. A stream poured onto it all goes through.
TEST_F(WallsTest, StreamGoesThroughTheGapBetweenAPinAndTheWall) {
    Wall(*this, Vector3(-7.5f, 12.f, 0.f), Vector3(-7.5f, 40.f, 0.f), 1.f);
    Wall(*this, Vector3(-2.f, 12.f, 0.f), Vector3(-2.f, 40.f, 0.f), 0.5f);
    for (float x : {-5.625f, -3.75f}) {
        GameObject* pin = Instantiate(Prefab::Get(ObstacleTemplates::PatchinkoPoleName), Vector3(x, 20.f, 0.f));
        pin->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.6f));
    }
    GameObject* pin = Instantiate(Prefab::Get(ObstacleTemplates::PatchinkoPoleName), Vector3(-4.6875f, 21.6f, 0.f));
    pin->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.6f));
    for (int i = 0; i < 150; ++i) {
        h.Balls()->RequestBall(BallRequest{Vector3(-6.6f + 0.04f * static_cast<float>((i * 37) % 100), 36.f, 0.f), {}});
        if (i % 10 == 9) h.RunSeconds(0.1f);
    }
    const bool through = h.RunUntil(
        [&] {
            if (h.Balls()->NbBallRequested() > 0) return false;
            for (Ball* b : h.Balls()->Balls)
                if (b->transform()->position().y > 15.f) return false;
            return true;
        },
        60.f);
    int above = 0;
    for (Ball* b : h.Balls()->Balls) above += b->transform()->position().y > 15.f ? 1 : 0;
    EXPECT_TRUE(through) << above << " balls held above the pins";
}

class BreakableWallTest : public ObstacleFixture {
protected:
    BreakableWall* Make(int goal, float width, const Vector3& at = Vector3(0.f, 20.f, 0.f)) {
        BreakableWall* wall = ObstacleFixture::Make<BreakableWall>(ObstacleTemplates::BreakableWallName, at);
        if (wall) wall->Init(goal, width, 1.f, false);
        return wall;
    }
};

TEST_F(BreakableWallTest, WallOfSevenAndAHalfIsSevenSegmentsChainedAcrossIt) {
    BreakableWall* wall = Make(10, 7.5f);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->m_NbrPart, 7);
    ASSERT_EQ(wall->m_WallPartList.size(), 7u);
    EXPECT_FLOAT_EQ(wall->m_AmplitudeYMax, 1.5f);
    EXPECT_FLOAT_EQ(wall->m_BoxCollider->size().x, 7.5f);
    EXPECT_FLOAT_EQ(wall->m_BoxCollider->size().y, 3.f);
    EXPECT_FLOAT_EQ(wall->m_BoxCollider->offset().y, 1.5f);
    EXPECT_EQ(wall->m_TextGoal->text, "10");
    for (size_t i = 0; i < 7; ++i) {
        Transform* t = wall->m_WallPartList[i]->transform();
        EXPECT_NEAR(t->localPosition().x, -3.75f + static_cast<float>(i) * 7.5f / 7.f, 1e-4f);
        EXPECT_NEAR(t->localScale().x, 7.5f / 7.f, 1e-4f);
        EXPECT_FLOAT_EQ(t->localScale().y, 1.f);
    }
    // The outer caps are off: the first's left one, the last's right one.
    EXPECT_FALSE(wall->m_WallPartList.front()->m_BorderLeft->activeSelf());
    EXPECT_FALSE(wall->m_WallPartList.back()->m_BorderRight->activeSelf());
    EXPECT_TRUE(wall->m_WallPartList.back()->m_BorderLeft->activeSelf());
}

TEST_F(BreakableWallTest, BallsSagTheWallThenBurstItAtTheGoalAndFallThrough) {
    BreakableWall* wall = Make(10, 6.f);
    ASSERT_NE(wall, nullptr);
    // Thin side walls keep the balls on it.
    Wall(*this, Vector3(-3.f, 20.f, 0.f), Vector3(-3.f, 26.f, 0.f));
    Wall(*this, Vector3(3.f, 20.f, 0.f), Vector3(3.f, 26.f, 0.f));
    std::vector<BreakableWallPart*> parts = wall->m_WallPartList;
    std::vector<Ref<BreakableWallPart>> alive(parts.begin(), parts.end());

    std::vector<Ball*> balls;
    for (int i = 0; i < 6; ++i) balls.push_back(Serve(Vector3(-1.5f + 0.6f * static_cast<float>(i), 25.f, 0.f), false));
    h.RunSeconds(2.f);
    EXPECT_EQ(wall->m_NbrBallsOnIt, 6);
    EXPECT_FALSE(wall->m_IsExplosed);
    EXPECT_NEAR(wall->m_Charge, 0.6f, 1e-3f);
    // The middle sags, the ends stay; the goal follows the lowest point.
    float middle = parts[3]->transform()->localPosition().y;
    EXPECT_LT(middle, -0.5f);
    EXPECT_NEAR(parts[0]->transform()->localPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(wall->m_HauteurMin, middle, 0.05f);
    EXPECT_NEAR(wall->m_TextGoal->canvas()->transform()->localPosition().y, wall->m_HauteurMin, 1e-4f);
    for (Ball* b : balls) EXPECT_GT(b->transform()->position().y, 18.f);  // held up

    for (int i = 0; i < 4; ++i) balls.push_back(Serve(Vector3(-1.f + 0.6f * static_cast<float>(i), 25.f, 0.f), false));
    ASSERT_TRUE(h.RunUntil([&] { return wall->m_IsExplosed; }, 3.f));
    EXPECT_EQ(wall->m_NbrBallsOnIt, 10);
    h.RunSeconds(1.5f);
    for (Ball* b : balls) EXPECT_LT(b->transform()->position().y, 17.f);
    for (const Ref<BreakableWallPart>& p : alive) EXPECT_FALSE(p);  // the segments are gone
    // Later entries change nothing.
    wall->ReceiveBall();
    EXPECT_TRUE(wall->m_IsExplosed);
}

}  // namespace
