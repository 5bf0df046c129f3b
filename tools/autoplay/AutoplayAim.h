// Where the built-in player pours: it looks at the step below the held cup
// as a player sees it - the gates with the numbers they show ("X3", "-2",
// "??" for a hidden one), where they stand and how wide they are, bumpers,
// breakable walls, the slanted walls that steer the balls - and picks the x
// whose straight fall is worth the most balls, as a decent player would.
// It never reads hidden state (a hidden gate's number, future draws).
//
// The fall model: balls drop straight down from across the cup's mouth; a gate whose
// width covers its x acts on the stream (a multiplier multiplies it and
// spreads it across the gate, a subtractor eats its number), a slanted
// wall under it carries it to the wall's lower end. A hidden gate is a small
// gamble, a bumper or breakable wall a small loss, a sliding gate counts at
// half its worth (it will not be where it is now).
#pragma once
#include <string>
#include <vector>

struct AimGate {
    enum class Kind { Multiplier, Subtractor, Hidden, Bumper, Breakable };
    Kind kind = Kind::Multiplier;
    float x = 0.f, y = 0.f;  // centre, world
    float width = 0.f;
    int number = 0;          // shown number (multiplier and subtractor)
    bool moving = false;     // slides from side to side
};

struct AimWall {
    float x1 = 0.f, y1 = 0.f, x2 = 0.f, y2 = 0.f;  // a slanted segment
};

struct AimView {
    float xMin = -6.f, xMax = 6.f;  // where the cup can be dragged
    float yTop = 0.f;               // the top of the step's band
    int balls = 0;                  // what the held cup holds
    bool fewerCopies = false;       // an Xn gate adds n - 1 balls, not n (some cohorts)
    std::vector<AimGate> gates;
    std::vector<AimWall> walls;
};

class AutoplayAim {
public:
    // The best x for the pour (nearest to the centre among equals).
    static float Choose(const AimView& view);
    // The balls expected in the next cup when pouring at x.
    static double Worth(const AimView& view, float x);
    // What the player sees of the current step of the running level.
    static AimView Look();
    // One line for the log: what the held cup holds and each gate and wall.
    static std::string Describe(const AimView& view);
};
