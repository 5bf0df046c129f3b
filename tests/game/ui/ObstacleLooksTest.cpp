// Everything a level can hold, drawn together: a level of every obstacle
// kind (gates, mystery gates, sliding gates, bumpers, blades, teleporters,
// pin fields, breakable walls, thin walls) pictured step by step, and every
// piece found on the picture in its own colour.
#include "tests/game/ui/GameView.h"

#include <map>

#include "engine/render/ShapeRenderer.h"
#include "game/gameplay/AnimCamera.h"
#include "game/gameplay/obstacles/Obstacle.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/level/LevelTemplates.h"

namespace {
using namespace game_view;

// Overwrites the fields of one level record in place and leaves its other fields as they are.
// CatalogueCopy applies it to the harness's data, so that a handful of seeds is enough to meet
// every kind of obstacle.
void EveryKind(nlohmann::json& record) {
    record["RatioObstacle"] = 0.7;  // empty slots for the teleporters
    record["RatioSubstractor"] = 0.35;
    record["RatioBumper"] = 0.35;
    record["RatioMystery"] = 0.35;
    record["RatioOscillate"] = 0.3;
    record["RatioTeleporter"] = 1.0;
    record["RatioBreakableWall"] = 0.35;
    record["RatioPatchinko"] = 0.5;
    record["RatioVerticalWall"] = 0.5;
    record["RatioBifurcation"] = 0.5;
    record["RatioVariousBifurcation"] = 0.5;
    record["DontPutBumperOnFirstStep"] = false;
    record["NbrMaxSubByStep"] = 2;
    record["NbrMaxMysteryByStep"] = 2;
    // The nested braces make a JSON object with the keys Min and Max, because each inner pair
    // begins with a string.
    record["NbrLine"] = {{"Min", 2}, {"Max", 3}};
    record["NbrColumn"] = {{"Min", 2}, {"Max", 3}};
}

// Whether a pixel shows colour `c` under some shading (darker or lighter).
bool Shows(Pixel p, const Color& c) {
    const float e[3] = {c.r * 255.f, c.g * 255.f, c.b * 255.f};
    const float q[3] = {static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b)};
    float ee = 0.f, qe = 0.f;
    for (int i = 0; i < 3; ++i) {
        ee += e[i] * e[i];
        qe += q[i] * e[i];
    }
    // The best brightness factor k is the pixel projected onto the colour, kept within 0.55 to
    // 1.35; a black colour has no direction and takes 1. For pure red, a pixel of (204, 0, 0)
    // gives k = 0.8 and distance 0, so it matches. A pixel of (100, 0, 0) would want 0.39, is held
    // at 0.55, and lies about 40 from the shaded red, so it does not.
    const float k = std::clamp(ee > 0.f ? qe / ee : 1.f, 0.55f, 1.35f);
    float d = 0.f;
    for (int i = 0; i < 3; ++i) d += (q[i] - k * e[i]) * (q[i] - k * e[i]);
    return std::sqrt(d) < 38.f;
}

// Pixels of the last picture inside a renderer's screen box that show its colour.
int PixelsShowing(const ShapeRenderer* r) {
    Camera* cam = Camera::main();
    const Bounds b = r->bounds();
    const Vector3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
    // The corners are sorted because projection may swap them, and clamped so that no pixel
    // outside the picture is read.
    const int x0 = std::clamp(static_cast<int>(std::min(lo.x, hi.x)), 0, kWidth - 1);
    const int x1 = std::clamp(static_cast<int>(std::max(lo.x, hi.x)), 0, kWidth - 1);
    const int y0 = std::clamp(static_cast<int>(std::min(lo.y, hi.y)), 0, kHeight - 1);
    const int y1 = std::clamp(static_cast<int>(std::max(lo.y, hi.y)), 0, kHeight - 1);
    const Color c = r->FinalColor();
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            // Screen y grows upwards while the picture's rows are read from the top, so y = 0
            // reads row kHeight - 1. The value holds red in its highest byte, then green, then
            // blue.
            uint32_t v = Target().PixelRGBA(x, kHeight - 1 - y);
            n += Shows({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF)}, c)
                     ? 1
                     : 0;
        }
    return n;
}

TEST(ObstacleLooksTest, EveryKindOfObstacleIsDrawnInItsColour) {
    // A renderer's kind is told by the identity of its shared material, so the keys are pointers.
    // Renderers with other materials are skipped below.
    const std::map<const Material*, std::string> kinds = {
        {ObstacleMaterials::Multiplicator().get(), "multiplier"}, {ObstacleMaterials::Substractor().get(), "subtractor"},
        {ObstacleMaterials::Mystery().get(), "mystery cover"},    {ObstacleMaterials::Bumper().get(), "bumper"},
        {ObstacleMaterials::Teleporter().get(), "teleporter"},    {ObstacleMaterials::SpinningBlade().get(), "blade"},
        {ObstacleMaterials::Pin().get(), "pin"},                  {ObstacleMaterials::BreakableWall().get(), "breakable wall"},
        {LevelTemplates::WallMaterial().get(), "wall"}};
    std::map<std::string, std::pair<int, int>> seen;  // kind -> (drawn, on screen)
    const char* const required[] = {"multiplier", "subtractor", "mystery cover", "bumper", "teleporter", "blade",
                                    "pin",        "breakable wall", "wall"};
    // Counts pieces on screen, not pieces drawn correctly, so a kind that fails to show its colour
    // cannot keep the search going. Looking up a kind not met yet adds it as (0, 0).
    auto allSeen = [&] {
        for (const char* kind : required)
            if (seen[kind].second < 2) return false;
        return true;
    };
    // Levels of new seeds until every kind has been pictured a few times.
    for (uint64_t seed = 11; seed < 31 && !allSeen(); ++seed) {
        LevelHarness h;
        std::unique_ptr<CatalogueCopy> levels;
        ASSERT_TRUE(Boot(h, seed, [&] { levels = std::make_unique<CatalogueCopy>(h.DataDir(), EveryKind); }));
        h.Frames(2);
        AnimCamera* rig = AnimCamera::Instance();
        int stepIndex = 0;
        for (LevelStep* step : h.Game()->m_LevelStepList) {
            // The camera moves to the step before the picture is taken, and the pixel boxes below
            // are worked out with the camera still there.
            rig->transform()->SetPosition(Vector3(0.f, AnimCamera::StepHeight(*step), 0.f));
            Picture("obstacles-" + std::to_string(seed) + "-" + std::to_string(stepIndex++));
            for (ShapeRenderer* r : FindObjectsOfType<ShapeRenderer>()) {
                auto kind = kinds.find(r->sharedMaterial().get());
                if (kind == kinds.end() || !r->isActiveAndEnabled()) continue;
                // A hidden gate shows its cover, not its own colour.
                if (const Obstacle* o = r->GetComponentInParent<Obstacle>(); o && o->m_hideObstacle &&
                                                                            kind->second != "mystery cover")
                    continue;
                const Bounds b = r->bounds();
                // A picture can also show parts of neighbouring steps. A piece counts only with
                // the step whose height range holds its centre.
                if (!OnScreen(b.center) || b.center.y > step->m_PosYMax || b.center.y < step->m_PosYMin) continue;
                auto& [drawn, onScreen] = seen[kind->second];
                ++onScreen;
                // Three matching pixels are enough, since a piece may be small or partly covered.
                if (PixelsShowing(r) >= 3) ++drawn;
            }
        }
    }
    for (const char* kind : required) {
        ASSERT_GT(seen[kind].second, 0) << "no " << kind << " in the levels";
        // At least nine tenths must show, in whole numbers: 9 of 10 passes as 90 >= 90, while 17
        // of 19 fails as 170 < 171.
        EXPECT_GE(seen[kind].first * 10, seen[kind].second * 9) << seen[kind].first << " of " << seen[kind].second << " " << kind
                                                               << " pieces show their colour";
    }
    ObstacleMaterials::ResetColors();
}

}  // namespace
