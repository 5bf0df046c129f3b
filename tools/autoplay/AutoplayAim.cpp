#include "tools/autoplay/AutoplayAim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/config/Cohort.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/obstacles/BreakableWall.h"
#include "game/gameplay/obstacles/Bumper.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/Operator.h"
#include "game/gameplay/obstacles/PitStopController.h"
#include "game/gameplay/obstacles/Oscillate.h"
#include "game/gameplay/obstacles/Substractor.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelStep.h"
#include "game/run/GameManager.h"

namespace {
constexpr double kHiddenFactor = 1.3;    // a "??" gate: worth a little more than nothing
constexpr double kBumperFactor = 0.85;   // thrown balls may land anywhere
constexpr double kBreakableFactor = 0.8; // held back until the wall breaks
constexpr int kSpreadSamples = 5;        // positions a multiplied stream is tried at
constexpr int kMaxDepth = 8;

// The first gate under (x, yTop), or -1.
std::string Fixed(float f) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", f);
    return b;
}

int NextGate(const AimView& v, float x, float yTop) {
    int best = -1;
    for (size_t i = 0; i < v.gates.size(); ++i) {
        const AimGate& g = v.gates[i];
        if (g.y >= yTop - 0.01f) continue;
        if (std::fabs(x - g.x) > g.width * 0.5f) continue;
        if (best < 0 || g.y > v.gates[static_cast<size_t>(best)].y) best = static_cast<int>(i);
    }
    return best;
}

// A slanted wall the fall at x meets between yTop and yBottom: where the ball
// leaves it (its lower end), or false.
bool SlideOff(const AimView& v, float x, float yTop, float yBottom, float& outX, float& outY) {
    float bestY = -1e9f;
    bool found = false;
    for (const AimWall& w : v.walls) {
        if (std::fabs(w.x1 - w.x2) < 0.05f) continue;  // upright walls only part columns
        float lo = std::min(w.x1, w.x2), hi = std::max(w.x1, w.x2);
        if (x <= lo || x >= hi) continue;
        float t = (x - w.x1) / (w.x2 - w.x1);
        float y = w.y1 + t * (w.y2 - w.y1);
        if (y >= yTop - 0.01f || y <= yBottom || y <= bestY) continue;
        bestY = y;
        found = true;
        bool firstLower = w.y1 < w.y2;
        float endX = firstLower ? w.x1 : w.x2;
        float endY = firstLower ? w.y1 : w.y2;
        // Off the lower end, a little past it.
        outX = endX + (endX > x ? 0.3f : -0.3f);
        outY = endY;
    }
    return found;
}

double Eval(const AimView& v, float x, float yTop, double balls, int depth) {
    if (balls <= 0.0 || depth > kMaxDepth) return std::max(balls, 0.0);
    int gi = NextGate(v, x, yTop);
    float gateY = gi >= 0 ? v.gates[static_cast<size_t>(gi)].y : -1e9f;
    float sx = 0.f, sy = 0.f;
    if (SlideOff(v, x, yTop, gateY, sx, sy)) return Eval(v, sx, sy, balls, depth + 1);
    if (gi < 0) return balls;
    const AimGate& g = v.gates[static_cast<size_t>(gi)];
    double moving = g.moving ? 0.5 : 1.0;
    switch (g.kind) {
        case AimGate::Kind::Multiplier: {
            // A gate showing Xn sends n new balls after every ball it takes
            // (n - 1 in the cohorts where the hit ball's copies are one fewer).
            double k = 1.0 + std::max(g.number - (v.fewerCopies ? 1 : 0), 0) * moving;
            double out = balls * k;
            // The new balls spread over the gate's width.
            double sum = 0.0;
            float half = std::max(0.f, g.width * 0.5f - 0.5f);
            for (int s = 0; s < kSpreadSamples; ++s) {
                float sxp = g.x - half + 2.f * half * static_cast<float>(s) / static_cast<float>(kSpreadSamples - 1);
                sum += Eval(v, sxp, g.y, out, depth + 1);
            }
            return sum / kSpreadSamples;
        }
        case AimGate::Kind::Subtractor:
            return Eval(v, x, g.y, balls - g.number * moving, depth + 1);
        case AimGate::Kind::Hidden:
            return Eval(v, x, g.y, balls * kHiddenFactor, depth + 1);
        case AimGate::Kind::Bumper:
            return Eval(v, x, g.y, balls * kBumperFactor, depth + 1);
        case AimGate::Kind::Breakable:
            return Eval(v, x, g.y, balls * kBreakableFactor, depth + 1);
    }
    return balls;
}
}  // namespace

double AutoplayAim::Worth(const AimView& view, float x) {
    // The pour is not a point: the balls leave across the cup's mouth.
    static const float offsets[] = {-1.f, -0.5f, 0.f, 0.5f, 1.f};
    double sum = 0.0;
    for (float o : offsets) {
        float px = std::clamp(x + o, view.xMin - 1.f, view.xMax + 1.f);
        sum += Eval(view, px, view.yTop + 1.f, std::max(view.balls, 1), 0);
    }
    return sum / static_cast<double>(std::size(offsets));
}

float AutoplayAim::Choose(const AimView& view) {
    // Worth at every quarter unit of the drag range.
    const float step = 0.25f;
    std::vector<float> xs;
    std::vector<double> worth;
    for (float x = view.xMin; x <= view.xMax + 1e-4f; x += step) {
        xs.push_back(x);
        worth.push_back(Worth(view, x));
    }
    if (xs.empty()) return std::clamp(0.f, view.xMin, view.xMax);
    const double best = *std::max_element(worth.begin(), worth.end());
    // Among the stretches where the pour is worth the most, the widest one,
    // poured in its middle: a player aims at the middle of a gate, not at
    // its edge. Equal stretches: the one nearer the centre (less drag).
    const double tolerance = std::max(1e-6, std::fabs(best) * 1e-4);
    float bestX = xs.front();
    size_t bestLen = 0;
    for (size_t i = 0; i < xs.size();) {
        if (worth[i] < best - tolerance) { ++i; continue; }
        size_t j = i;
        while (j + 1 < xs.size() && worth[j + 1] >= best - tolerance) ++j;
        const size_t len = j - i + 1;
        const float mid = 0.5f * (xs[i] + xs[j]);
        if (len > bestLen || (len == bestLen && std::fabs(mid) < std::fabs(bestX))) {
            bestLen = len;
            bestX = mid;
        }
        i = j + 1;
    }
    return bestX;
}

std::string AutoplayAim::Describe(const AimView& v) {
    std::string out = std::to_string(v.balls) + " balls, drag " + Fixed(v.xMin) + ".." + Fixed(v.xMax);
    for (const AimGate& g : v.gates) {
        static const char* kinds[] = {"X", "-", "??", "bumper", "breakable"};
        out += "; ";
        out += kinds[static_cast<int>(g.kind)];
        if (g.kind == AimGate::Kind::Multiplier || g.kind == AimGate::Kind::Subtractor) out += std::to_string(g.number);
        out += " at " + Fixed(g.x) + "," + Fixed(g.y) + " w " + Fixed(g.width) + (g.moving ? " sliding" : "");
    }
    for (const AimWall& w : v.walls)
        out += "; wall " + Fixed(w.x1) + "," + Fixed(w.y1) + " to " + Fixed(w.x2) + "," + Fixed(w.y2);
    return out;
}

AimView AutoplayAim::Look() {
    AimView v;
    v.fewerCopies = Cohort::Is(Cohort::AB_MultiplierFixed) || Cohort::Is(Cohort::AB_BalancingMultValue1);
    GameManager* gm = GameManager::Instance();
    PlayerController* player = PlayerController::Instance();
    if (player) {
        v.xMin = player->m_PosX_MinMax.x;
        v.xMax = player->m_PosX_MinMax.y;
    }
    float yTop = 0.f, yBottom = -1e9f;
    if (gm && gm->m_CurrentLevelStep) {
        yTop = gm->m_CurrentLevelStep->m_PosYMax;
        yBottom = gm->m_CurrentLevelStep->m_PosYMin;
    }
    if (gm && gm->m_ControlledBallBucket) {
        BallBucket* cup = gm->m_ControlledBallBucket;
        v.balls = cup->NbBallInsideBuffer;
        yTop = std::min(yTop, cup->transform()->position().y);
    }
    v.yTop = yTop;
    auto inStep = [&](const Vector3& p) { return p.y < yTop && p.y > yBottom; };

    for (Operator* op : FindObjectsOfType<Operator>()) {
        Vector3 p = op->transform()->position();
        if (!inStep(p)) continue;
        // A pit stop's gate is in reach only through its open mouth, above it.
        if (Transform* parent = op->transform()->parent())
            if (auto* pit = parent->gameObject()->GetComponent<PitStopController>())
                if (!pit->IsAvailable()) continue;
        AimGate g;
        g.x = p.x;
        g.y = p.y;
        g.width = op->Size().x;
        g.moving = op->m_oscillateComp && op->m_oscillateComp->Oscilliated();
        const std::string& shown = op->ShownText();
        if (shown.empty() || shown == Operator::kHiddenText) {
            g.kind = AimGate::Kind::Hidden;
        } else {
            int n = std::atoi(shown.c_str() + 1);
            g.kind = shown[0] == '-' ? AimGate::Kind::Subtractor : AimGate::Kind::Multiplier;
            g.number = n;
        }
        v.gates.push_back(g);
    }
    for (Bumper* b : FindObjectsOfType<Bumper>()) {
        Vector3 p = b->transform()->position();
        if (!inStep(p)) continue;
        v.gates.push_back({AimGate::Kind::Bumper, p.x, p.y, b->Size().x, 0, false});
    }
    for (BreakableWall* w : FindObjectsOfType<BreakableWall>()) {
        Vector3 p = w->transform()->position();
        if (!inStep(p)) continue;
        v.gates.push_back({AimGate::Kind::Breakable, p.x, p.y, w->m_Largeur, 0, false});
    }
    // The slanted walls of the step, as built (walls stand still).
    if (LevelManager* lm = LevelManager::Instance()) {
        for (const LevelBuiltObject& o : lm->CurrentLevelInfo.BuiltObjects) {
            if (o.Kind != LevelObjectKind::PatternWall || !o.IsSegment) continue;
            if (!o.Object) continue;  // broken away
            if (!inStep(o.Position) && !inStep(o.End)) continue;
            v.walls.push_back({o.Position.x, o.Position.y, o.End.x, o.End.y});
        }
    }
    return v;
}
