// Renderer figures on SDL's software renderer (540x960, no display), in one run:
//   - the engine: 2000 moving balls (lit spheres of two shared materials) and
//     50 texts whose numbers change every frame, through the render system
//     and the UI draw list with its glyph cache;
//   - a bare SDL loop drawing the same geometry (the same sphere mesh, vertex
//     for vertex, one SDL_RenderGeometry call) and the same 50 texts through
//     a glyph cache of the same kind as the engine's (each glyph rendered by
//     SDL_ttf once into a texture, then copied glyph by glyph), so neither
//     side pays for text the other does not.
// The sides alternate over several rounds (so a busy machine slows both
// alike) and each figure is the median round. The last line prints the ratio
// engine / bare; the target is <= 1.2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/common/BareScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "bench/render/LevelRenderBench.h"

namespace {
using namespace bare_scene;

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 60;
std::map<std::string, std::vector<double>> g_SecondsPerFrame;
int g_EngineTriangles = 0, g_BareTriangles = 0;

void BM_EngineRender(benchmark::State& state) {
    Engine::Reset();
    QualitySettings::Reset();
    Screen::SetSize(kW, kH);
    OffscreenTarget target(kW, kH);
    RenderSystem::SetDevice(target.device());
    GameObject* c = GameObject::Create("Camera");
    c->AddComponent<Camera>();
    c->transform()->SetPosition({0, 0, -kCamDistance});
    MaterialPtr mats[2] = {Material::Create("Orange", Color::Hex(0xFB8500)), Material::Create("Red", Color::Hex(0xD62828))};
    std::vector<Transform*> balls;
    for (int i = 0; i < kBalls; ++i) {
        GameObject* g = GameObject::Create("Ball");
        auto* r = g->AddComponent<ShapeRenderer>(Shape::Ball);
        r->size = {2 * kRadius, 2 * kRadius};
        r->SetSharedMaterial(mats[i % 7 == 0 ? 1 : 0]);
        balls.push_back(g->transform());
    }
    static DrawList list;
    RenderSystem::SetOverlaySource([] { return &list; });
    int frame = 0;
    auto drawFrame = [&] {
        for (int i = 0; i < kBalls; ++i) {
            Vector2 p = BallPos(i, frame);
            balls[static_cast<size_t>(i)]->SetPosition({p.x, p.y, 0});
        }
        list.Clear();
        for (int t = 0; t < kTexts; ++t) {
            DrawCommand& cmd = list.Add(DrawCommand::Kind::Text);
            cmd.rect = Rect(static_cast<float>((t % 5) * 108), static_cast<float>((t / 5) * 96), 108, 96);
            cmd.text = TextOf(t, frame);
            cmd.fontSize = 22;
            cmd.richText = false;
        }
        RenderSystem::RenderFrame();
        ++frame;
    };
    drawFrame();  // glyphs and textures made once, as in a running game
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) drawFrame();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_SecondsPerFrame["engine"].push_back(secs / static_cast<double>(state.iterations()));
    g_EngineTriangles = RenderSystem::lastFrame().triangles;
    state.counters["draw_calls"] = RenderSystem::lastFrame().drawCalls;
    state.counters["triangles"] = RenderSystem::lastFrame().triangles;
    RenderSystem::SetOverlaySource(nullptr);
    RenderSystem::SetDevice(nullptr);
    Engine::Reset();
}

void BM_BareSDL(benchmark::State& state) {
    BareScene scene;
    scene.DrawFrame();  // glyphs made once, as on the engine's side
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.DrawFrame();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_SecondsPerFrame["bare"].push_back(secs / static_cast<double>(state.iterations()));
    g_BareTriangles = scene.triangles();
    state.counters["triangles"] = static_cast<double>(scene.triangles());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    for (int round = 0; round < kRounds; ++round) {
        const std::string r = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("render/engine" + r).c_str(), BM_EngineRender)->Iterations(kFramesPerRound)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("render/bare_sdl" + r).c_str(), BM_BareSDL)->Iterations(kFramesPerRound)->Unit(benchmark::kMillisecond);
    }
    RegisterLevelRenderBenches();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_SecondsPerFrame.count("engine") && g_SecondsPerFrame.count("bare")) {
        const double engine = Median(g_SecondsPerFrame["engine"]), bare = Median(g_SecondsPerFrame["bare"]);
        std::printf("render frame: engine %.2f ms (%d triangles), bare SDL %.2f ms (%d triangles), ratio %.2f (target <= 1.20)\n",
                    engine * 1e3, g_EngineTriangles, bare * 1e3, g_BareTriangles, engine / bare);
    }
    PrintLevelRenderFigures();
    return 0;
}
