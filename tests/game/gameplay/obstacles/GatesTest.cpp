// The numbered gates on the real scene: the gate-number rule, the
// multiplier's arithmetic against the real pool (shortage turned into value,
// the cohort and timer variants), the subtractor's outcomes, the mystery
// cover and its reveal, and a ball falling through a gate under real physics.
#include <numeric>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/config/Cohort.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/ObstacleVisual.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "tests/game/gameplay/obstacles/ObstacleFixture.h"

namespace {

// The fractions used for ties (0.125, 0.375, 0.625, 0.875) are exact in binary, so times 4 they
// land exactly on a half and really exercise the tie rule. Rounding halves up would turn 0.5 into
// index 1 and 2.5 into index 3, giving 3 and 5 where the table wants 2 and 4.
TEST(GateNumberTest, IndexRoundsHalfToEven) {
    const std::vector<int> list{2, 3, 4, 5, 6};  // indexes 0 .. 4: index = m_indexColor x 4
    struct Case {
        float indexColor;
        int number;
    };
    const Case cases[] = {
        {0.f, 2},     {1.f, 6},     {0.3f, 3},   // 1.2 -> 1
        {0.125f, 2},  // 0.5 -> 0 (even)
        {0.375f, 4},  // 1.5 -> 2 (even)
        {0.625f, 4},  // 2.5 -> 2 (even)
        {0.875f, 6},  // 3.5 -> 4 (even)
        {0.13f, 3},   // 0.52 -> 1
    };
    // The fallback -1 is not in the list, so a result taken from it by mistake cannot pass for a
    // real pick.
    for (const Case& c : cases) EXPECT_EQ(Operator::GateNumber(c.indexColor, list, -1), c.number) << c.indexColor;
    // A single entry leaves only index 0 (0.5 x 0), whatever the colour value.
    EXPECT_EQ(Operator::GateNumber(0.5f, {7}, -1), 7);
    EXPECT_EQ(Operator::GateNumber(0.5f, {}, 1), 1);  // an empty list keeps the gate's number
}

class MultiplicatorTest : public ObstacleFixture {
protected:
    // A gate of `number` at (0, 30), 6 wide and 2 high.
    Multiplicator* Gate(int number, bool mystery = false) {
        Multiplicator* gate = Make<Multiplicator>(ObstacleTemplates::MultiplicatorName, Vector3(0.f, 30.f, 0.f));
        if (!gate) return nullptr;
        // The plain and the mystery multiplier lists both hold just this number, so the gate's
        // pick is certain whichever list it reads.
        LevelData data = Data({number}, {1}, {number});
        gate->Init(6.f, 2.f, &data, mystery);
        return gate;
    }
    // Runs the serving ticks until every accepted request has been served.
    void ServeAll() {
        // Activating a gate only queues its balls, so tests call this before counting them.
        // Running out of the 2 seconds is not reported here; it shows up as a wrong count in the
        // caller.
        h.RunUntil([&] { return h.Balls()->NbBallRequested() == 0; }, 2.f);
    }
    static int Sum(const std::vector<Ball*>& balls) {
        return std::accumulate(balls.begin(), balls.end(), 0, [](int s, const Ball* b) { return s + b->m_BallValue; });
    }
};

// Without a cohort the total value afterwards is value x (number + 1), however few places are
// free. For x3 on a ball of 4 with five places, 12 is added: five balls of 2 take 10 and the
// remaining 2 go to the hit ball, making it 6. In the two cohort rows the hit ball counts as one
// of the copies, so the total is value x number: x4 on 1 gives three new balls plus the hit one.
TEST_F(MultiplicatorTest, MultiballTurnsPoolShortageIntoValue) {
    struct Case {
        const char* name;
        const char* cohort;
        int number, value, free;
        // newValue is the value of each new ball, and hitValue is what the hit ball holds
        // afterwards. With no new balls, newValue is not compared with anything.
        int newBalls, newValue, hitValue;
    };
    const Case cases[] = {
        {"x2, value 1, room", "", 2, 1, 50, 2, 1, 1},
        {"x2, value 1, one place", "", 2, 1, 1, 1, 2, 1},
        {"x2, value 1, no place", "", 2, 1, 0, 0, 0, 3},
        {"x3, value 4, five places", "", 3, 4, 5, 5, 2, 6},
        {"x2 with AB_MultiplierFixed", Cohort::AB_MultiplierFixed, 2, 1, 50, 1, 1, 1},
        {"x4 with AB_BalancingMultValue1", Cohort::AB_BalancingMultValue1, 4, 1, 50, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the gate is built, so its setup and its activation both run under the row's
        // cohort. An empty name also clears the one left by the previous row.
        Tavlor::SetPlayerCohort(c.cohort);
        Multiplicator* gate = Gate(c.number);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->m_operator, c.number);
        Ball* ball = Serve(Vector3(0.5f, 30.f, 0.f));
        ASSERT_NE(ball, nullptr);
        ball->m_BallValue = c.value;
        // The limit is worked out from the balls in use at this moment, so the hit ball must be
        // served first; otherwise serving it would take one of the places meant for the copies.
        SetFreePlaces(c.free);
        gate->ActivateObstacle(ball);
        ServeAll();
        // New balls are recognised by having this gate in their hit list from the start, which is
        // also what keeps it from multiplying them again.
        std::vector<Ball*> made = BallsMadeBy(gate, ball);
        EXPECT_EQ(static_cast<int>(made.size()), c.newBalls);
        for (Ball* b : made) EXPECT_EQ(b->m_BallValue, c.newValue);
        EXPECT_EQ(ball->m_BallValue, c.hitValue);
        // Every new ball appeared inside the gate's width, around the hit ball.
        for (Ball* b : made) {
            EXPECT_GE(b->transform()->position().x, gate->m_boundX.x - 1e-4f);
            EXPECT_LE(b->transform()->position().x, gate->m_boundX.y + 1e-4f);
        }
        // The gate acts once per ball.
        int before = ball->m_BallValue;
        // A second activation with the same ball must change neither its value nor the number of
        // copies.
        gate->ActivateObstacle(ball);
        ServeAll();
        EXPECT_EQ(ball->m_BallValue, before);
        EXPECT_EQ(static_cast<int>(BallsMadeBy(gate, ball).size()), c.newBalls);
        // The pool limit set for this row stays in force, so the balls are handed back to make
        // room for the next row's ball. After the row with no free place, that is the only room
        // there is.
        for (Ball* b : made) h.Balls()->RemoveBall(b);
        h.Balls()->RemoveBall(ball);
        Object::Destroy(gate->gameObject());
        h.Frames(1);
    }
    // The cohort is set through a static call and not on the scene, so it is cleared for the tests
    // that follow.
    Tavlor::SetPlayerCohort("");
}

// In every row the copies made and the copies counted as reduced add up to the gate's number. Past
// the 4 second mark x3 and x4 give up one copy, x5 and x6 give up two, and x8 keeps all eight. At
// 3 seconds x5 is still whole.
TEST_F(MultiplicatorTest, LateInALongPourBigGatesMakeFewerCopiesAndCountTheRest) {
    RemoteConfigLoader::EndGameSpeedConfig.ReduceMultipliersTimer = 4.f;
    struct Case {
        int number;
        float pourAge;
        int newBalls, reduced;
    };
    const Case cases[] = {{3, 5.f, 2, 1}, {4, 5.f, 3, 1}, {5, 5.f, 3, 2}, {6, 5.f, 4, 2}, {8, 5.f, 8, 0}, {5, 3.f, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x" << c.number << " after " << c.pourAge << " s");
        // Backdating the start of the pour avoids waiting for it. It is redone for each row
        // because the clock advances with every frame run, and the ticks spent serving the ball
        // add slightly to the age, which the gap between 3 and 4 seconds absorbs.
        h.Player()->startDropTimer = Time::time() - c.pourAge;
        Multiplicator* gate = Gate(c.number);
        ASSERT_NE(gate, nullptr);
        Ball* ball = Serve(Vector3(0.f, 30.f, 0.f));
        ASSERT_NE(ball, nullptr);
        // The counter keeps growing over the rows, so only the difference belongs to this gate.
        const int reducedBefore = h.Game()->BallsReduced;
        gate->ActivateObstacle(ball);
        ServeAll();
        std::vector<Ball*> made = BallsMadeBy(gate, ball);
        EXPECT_EQ(static_cast<int>(made.size()), c.newBalls);
        EXPECT_EQ(h.Game()->BallsReduced - reducedBefore, c.reduced);
        for (Ball* b : made) h.Balls()->RemoveBall(b);
        h.Balls()->RemoveBall(ball);
        Object::Destroy(gate->gameObject());
        h.Frames(1);
    }
}

TEST_F(MultiplicatorTest, MysteryGateShowsQuestionMarksUntilItsFirstBall) {
    Multiplicator* gate = Gate(5, true);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(HasFlag(gate->FlagType, EObstacleFlag::Multiplicator | EObstacleFlag::Mystery));
    EXPECT_EQ(gate->ShownText(), "??");
    EXPECT_EQ(gate->m_operatorText->text, "??");
    ASSERT_NE(gate->m_mysterieObject, nullptr);
    EXPECT_TRUE(gate->m_mysterieObject->activeSelf());

    // A real ball falls through it.
    Ball* ball = Serve(Vector3(0.f, 34.f, 0.f), false);
    ASSERT_NE(ball, nullptr);
    // Nothing activates the gate by hand here: the unfrozen ball starts 3 units above the gate's
    // top edge and has to set it off by falling in. The texts are read as soon as the cover flag
    // drops, before the reveal clip has played out.
    ASSERT_TRUE(h.RunUntil([&] { return !gate->m_hideObstacle; }, 3.f));
    EXPECT_EQ(gate->ShownText(), "X5");
    EXPECT_EQ(gate->m_operatorText->text, "X5");
    auto* animator = gate->m_mysterieObject->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentClip(), ObstacleVisual::kRevealClip);
    h.RunSeconds(0.5f);
    Transform* panel = gate->m_mysterieObject->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());  // the cover played away
    ServeAll();
    EXPECT_EQ(BallsMadeBy(gate, ball).size(), 5u);
}

TEST_F(MultiplicatorTest, PlainGateShowsItsNumberAndForcedGateKeepsIt) {
    Multiplicator* gate = Gate(3);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->ShownText(), "X3");
    EXPECT_FALSE(gate->m_hideObstacle);
    // A plain gate may have no cover object at all or merely an inactive one; both pass.
    EXPECT_FALSE(gate->m_mysterieObject && gate->m_mysterieObject->activeSelf());
    // The trigger leaves the thin walls between slots out.
    EXPECT_FLOAT_EQ(gate->m_collider->size().x, 6.f - Obstacle::PatternWallWidth());
    EXPECT_FLOAT_EQ(gate->m_collider->size().y, 2.f);

    Multiplicator* forced = Make<Multiplicator>(ObstacleTemplates::MultiplicatorName, Vector3(0.f, 20.f, 0.f));
    ASSERT_NE(forced, nullptr);
    forced->ForceInit(10);
    LevelData data = Data({2});
    forced->Init(6.f, 2.f, &data, true);  // does nothing once forced
    EXPECT_EQ(forced->m_operator, 10);
    EXPECT_EQ(forced->ShownText(), "X10");
    EXPECT_EQ(forced->forcedMultiplier, 10);
}

class SubstractorTest : public ObstacleFixture {
protected:
    Substractor* Gate(int number, bool mystery = false, const Vector3& at = Vector3(0.f, 30.f, 0.f)) {
        Substractor* gate = Make<Substractor>(ObstacleTemplates::SubstractorName, at);
        if (!gate) return nullptr;
        // Only the subtractor lists carry the number. The multiplier lists hold 2 and 3, which no
        // test here asks for, so reading the wrong list would show.
        LevelData data = Data({2}, {number}, {3}, {number});
        gate->Init(5.f, 2.f, &data, mystery);
        return gate;
    }
};

// Ball and gate both lose the smaller of the two numbers, and whichever reaches zero disappears. 5
// against 3 leaves a gate of 2, 5 against 7 leaves a ball of 2, and 5 against 5 leaves neither.
TEST_F(SubstractorTest, BallAndGateEatEachOther) {
    struct Case {
        int number, value;
        bool ballGone, gateGone;
        int ballValueAfter;
        const char* shownAfter;
    };
    const Case cases[] = {
        {5, 3, true, false, 0, "-2"},
        {5, 7, false, true, 2, nullptr},
        {5, 5, true, true, 0, nullptr},
    };
    h.General()->StartGame();
    // A cup full of balls still to pour keeps the level going whatever the gates eat.
    h.HeldCup()->NbBallInside = h.HeldCup()->NbBallInsideBuffer = 10;
    h.Game()->NbActiveBall = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "-" << c.number << " against " << c.value);
        Substractor* gate = Gate(c.number);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->ShownText(), "-" + std::to_string(c.number));
        EXPECT_TRUE(HasFlag(gate->FlagType, EObstacleFlag::Substractor));
        Ball* ball = Serve(Vector3(0.f, 30.f, 0.f));
        ASSERT_NE(ball, nullptr);
        ball->m_BallValue = c.value;
        // Turns false once the gate is destroyed. After the activation the gate is reached only
        // through this reference, since the plain pointer may no longer point to anything.
        Ref<Substractor> alive(gate);
        gate->ActivateObstacle(ball);
        h.Frames(1);
        // An eaten ball goes back to the pool instead of being deleted, so its state can still be
        // read through the old pointer.
        EXPECT_EQ(ball->PoolObjectState() == PoolObjectState::ReadyToEnable, c.ballGone);
        EXPECT_EQ(!alive, c.gateGone);
        if (!c.ballGone) {
            EXPECT_EQ(ball->m_BallValue, c.ballValueAfter);
        }
        if (c.shownAfter) {
            EXPECT_EQ(alive->ShownText(), c.shownAfter);
        }
        EXPECT_TRUE(h.Playing());
        if (!c.ballGone) h.Balls()->RemoveBall(ball);
        if (alive) Object::Destroy(alive->gameObject());
        h.Frames(1);
    }
}

TEST_F(SubstractorTest, EatingTheLastBallLosesOnlyWhenNoBallIsLeftAnywhere) {
    h.General()->StartGame();
    BallBucket* held = h.HeldCup();
    ASSERT_NE(held, nullptr);
    struct Case {
        const char* name;
        int leftInCup;   // balls still to pour
        int collected;   // balls caught this step
        bool lost;
    };
    const Case cases[] = {
        {"balls left to pour", 5, 0, false},
        {"balls already caught", 0, 4, false},
        {"nothing anywhere", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A lost row ends play, so the game is started again when needed and a losing row may
        // stand anywhere in the table.
        if (!h.Playing()) h.General()->StartGame();
        // A number well above the served ball's value of 1, so the ball is always eaten and the
        // gate survives to be destroyed at the end of the row.
        Substractor* gate = Gate(9);
        ASSERT_NE(gate, nullptr);
        Ball* ball = Serve(Vector3(0.f, 30.f, 0.f));
        ASSERT_NE(ball, nullptr);
        held->NbBallInside = held->NbBallInsideBuffer = c.leftInCup;
        // Enough balls made this step that the hit alone does not lose.
        h.Game()->NbActiveBall = 100;
        h.Game()->NbDestroyedBall = 0;
        h.Game()->NbCollectedBall = c.collected;
        gate->ActivateObstacle(ball);
        // Read without running a frame: the loss has to be decided within the activation itself.
        EXPECT_EQ(h.General()->State() == GameState::Lose, c.lost);
        Object::Destroy(gate->gameObject());
        h.Frames(1);
    }
}

TEST_F(SubstractorTest, MysterySubtractorRevealsOnItsFirstBallAndFitsNarrowSlots) {
    h.General()->StartGame();
    h.HeldCup()->NbBallInside = h.HeldCup()->NbBallInsideBuffer = 10;
    h.Game()->NbActiveBall = 100;
    Substractor* gate = Gate(10, true);
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(HasFlag(gate->FlagType, EObstacleFlag::Substractor | EObstacleFlag::Mystery));
    EXPECT_EQ(gate->ShownText(), "??");
    Ball* ball = Serve(Vector3(0.f, 30.f, 0.f));
    gate->ActivateObstacle(ball);
    // The reveal shows what is left after the hit, 10 less the ball's 1, and not the number the
    // gate started with.
    EXPECT_EQ(gate->ShownText(), "-9");
    // The two calls bracket the limit: against 15, a width of 9.8 is still accepted and 10 is
    // already refused.
    EXPECT_TRUE(gate->EnoughtSpace(9.8f, 15.f));
    EXPECT_FALSE(gate->EnoughtSpace(10.f, 15.f));
}

}  // namespace
