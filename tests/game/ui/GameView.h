// The game as the player sees it, for the screen tests: the real game scene
// (level harness) with the obstacles and the screens, pictures of it drawn
// offscreen, and a simple player that aims each pour at the best gate below.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelStep.h"
#include "game/ui/GameUiSetup.h"
#include "tests/game/scenario/LevelHarness.h"

namespace game_view {

constexpr int kWidth = 540, kHeight = 960;  // a phone's 9:16 screen, at half its pixels

// The game as it starts: obstacles and screens registered with the rest.
// `beforeStart` runs after them (a test changes data files there).
inline bool Boot(LevelHarness& h, uint64_t seed, std::function<void()> beforeStart = nullptr) {
    LevelHarness::Options options;
    options.seed = seed;
    options.beforeStart = [beforeStart] {
        ObstacleTemplates::Register();
        GameUiSetup::Register();
        if (beforeStart) beforeStart();
    };
    return h.Boot(options);
}

// Plays on a copy of the shipped level catalogue in `dir` whose every record
// is changed by `edit`; the shipped catalogue comes back when the object goes.
class CatalogueCopy {
public:
    CatalogueCopy(const std::string& dir, const std::function<void(nlohmann::json& record)>& edit) {
        m_Original = LevelCatalogue::Path();
        std::ifstream in(m_Original);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json file = nlohmann::json::parse(text.str());
        for (const char* list : {"m_allPlayableLevel", "m_specialLevel"})
            for (auto& record : file[list]) edit(record);
        for (const char* single : {"m_specialLevel2", "m_bonusLevelData", "m_biggerLevelData", "m_levelData"})
            if (file[single].is_object()) edit(file[single]);
        m_Path = dir + "/levels.json";
        std::ofstream(m_Path) << file.dump(2);
        LevelCatalogue::SetPath(m_Path);
    }
    ~CatalogueCopy() { LevelCatalogue::SetPath(m_Original); }

private:
    std::string m_Original, m_Path;
};

// One offscreen target for the whole test program: a software renderer made
// again at the same address can reuse a blit cache of the one before it.
inline OffscreenTarget& Target() {
    static OffscreenTarget target(kWidth, kHeight);
    return target;
}

// Draws the next frame into the target, and saves it when `name` is given
// (under the build's test-data folder).
inline void Picture(const std::string& name = "") {
    OffscreenTarget& target = Target();
    ASSERT_TRUE(target.ok());
    Screen::SetSize(kWidth, kHeight);
    ConnectPresentation();
    RenderSystem::SetDevice(target.device());
    Engine::StepHeadless(LevelHarness::kStep);
    RenderSystem::SetDevice(nullptr);
    if (!name.empty()) {
        std::filesystem::create_directories(CUPFALL_TEST_OUTPUT);
        EXPECT_TRUE(target.SavePNG(std::string(CUPFALL_TEST_OUTPUT) + "/" + name + ".png"));
    }
}

struct Pixel {
    int r = 0, g = 0, b = 0;
};
// The last picture's pixel under a world point (clamped to the screen).
inline Pixel At(const Vector3& world, Vector2 offsetPixels = {}) {
    Camera* cam = Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : Vector3();
    int x = std::clamp(static_cast<int>(s.x + offsetPixels.x), 0, kWidth - 1);
    int y = std::clamp(kHeight - 1 - static_cast<int>(s.y + offsetPixels.y), 0, kHeight - 1);
    uint32_t p = Target().PixelRGBA(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}
inline bool OnScreen(const Vector3& world) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 s = cam->WorldToScreenPoint(world);
    return s.x >= 0 && s.x < kWidth && s.y >= 0 && s.y < kHeight;
}

// WCAG contrast ratio of two colours: 1 (the same) to 21 (black on white).
inline float Luminance(const Color& c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float Contrast(const Color& a, const Color& b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The multiplier gates of the step being played, below its cup.
inline std::vector<Multiplicator*> GatesOfStep(LevelHarness& h) {
    std::vector<Multiplicator*> out;
    GameManager* game = h.Game();
    const LevelStep* step = game ? game->m_CurrentLevelStep : nullptr;
    if (!step) return out;
    for (Multiplicator* m : FindObjectsOfType<Multiplicator>()) {
        float y = m->transform()->position().y;
        if (y < step->m_PosYMax && y > step->m_PosYMin) out.push_back(m);
    }
    return out;
}
// Where a player would pour: over the biggest (or the smallest) multiplier
// of the step's top line, else the middle.
enum class Aim { Biggest, Smallest };
inline float AimX(LevelHarness& h, Aim aim = Aim::Biggest) {
    Multiplicator* pick = nullptr;
    float topY = -1e9f;
    for (Multiplicator* m : GatesOfStep(h)) topY = std::max(topY, m->transform()->position().y);
    for (Multiplicator* m : GatesOfStep(h)) {
        if (m->transform()->position().y < topY - 1.f) continue;
        if (!pick || (aim == Aim::Biggest ? m->m_operator > pick->m_operator : m->m_operator < pick->m_operator)) pick = m;
    }
    return pick ? std::clamp(pick->transform()->position().x, -5.f, 5.f) : 0.f;
}

}  // namespace game_view
