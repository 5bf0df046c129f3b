// Where the built-in player pours, from views of a step as a player sees it.
#include <gtest/gtest.h>

#include "tools/autoplay/AutoplayAim.h"

namespace {

AimGate Gate(AimGate::Kind kind, float x, float width, int number, float y = -10.f) {
    AimGate g;
    g.kind = kind;
    g.x = x;
    g.y = y;
    g.width = width;
    g.number = number;
    return g;
}

AimView View(std::vector<AimGate> gates) {
    AimView v;
    v.xMin = -7.f;
    v.xMax = 5.25f;
    v.yTop = 0.f;
    v.balls = 9;
    v.gates = std::move(gates);
    return v;
}

}  // namespace

TEST(AutoplayAim, PoursInTheMiddleOfTheBestGateNotAtItsEdge) {
    // X3 on the left third, a subtractor in the middle: pour over the middle
    // of the X3, well away from the wall beside the subtractor.
    const AimView v = View({Gate(AimGate::Kind::Multiplier, -5.f, 5.f, 3), Gate(AimGate::Kind::Subtractor, 0.f, 5.f, 5)});
    const float x = AutoplayAim::Choose(v);
    EXPECT_NEAR(x, -5.f, 0.5f);
    EXPECT_GT(AutoplayAim::Worth(v, x), AutoplayAim::Worth(v, 0.f));
}

TEST(AutoplayAim, ChoosesTheGateThatEndsWithTheMostBalls) {
    struct Case {
        const char* what;
        std::vector<AimGate> gates;
        float expected;
    };
    const Case cases[] = {
        {"the larger multiplier", {Gate(AimGate::Kind::Multiplier, -5.f, 5.f, 2), Gate(AimGate::Kind::Multiplier, 2.5f, 5.f, 4)}, 2.5f},
        // X2 then -20 below it is worse than going round both.
        {"a multiplier whose stream a subtractor eats",
         {Gate(AimGate::Kind::Multiplier, -5.f, 5.f, 2), Gate(AimGate::Kind::Subtractor, -5.f, 5.f, 40, -20.f),
          Gate(AimGate::Kind::Multiplier, 2.5f, 5.f, 1)},
         2.5f},
        {"nothing at all beats a subtractor", {Gate(AimGate::Kind::Subtractor, -5.f, 5.f, 3)}, 2.5f},
    };
    for (const Case& c : cases) {
        const float x = AutoplayAim::Choose(View(c.gates));
        EXPECT_NEAR(x, c.expected, 1.f) << c.what;
    }
}
