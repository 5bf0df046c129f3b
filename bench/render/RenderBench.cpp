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
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
constexpr int kW = 540, kH = 960;
constexpr int kBalls = 2000;
constexpr int kTexts = 50;
constexpr float kRadius = 0.3f;
constexpr float kCamDistance = 24.f;
constexpr int kSegments = 12;  // what the engine uses for a ball of this size (10 px) at the default quality

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 60;
std::map<std::string, std::vector<double>> g_SecondsPerFrame;
int g_EngineTriangles = 0, g_BareTriangles = 0;

// Where ball i is in frame f (world units on z = 0): a slow drift inside the view.
Vector2 BallPos(int i, int f) {
    float halfH = kCamDistance * std::tan(30.f * Mathf::Deg2Rad) - 0.5f, halfW = halfH * kW / kH;
    float u = std::fmod(static_cast<float>(i) * 0.6180339f + static_cast<float>(f) * 0.002f, 1.f);
    float v = std::fmod(static_cast<float>(i) * 0.7548776f + static_cast<float>(f) * 0.003f, 1.f);
    return {(u * 2.f - 1.f) * halfW, (v * 2.f - 1.f) * halfH};
}

std::string TextOf(int t, int f) { return "Score " + std::to_string(1000 * t + f); }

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

// The same lit-sphere mesh, built here without the engine.
struct BareMesh {
    std::vector<float> x, y;
    std::vector<float> light, alpha;
    std::vector<int> idx;
};
BareMesh BuildBareMesh() {
    BareMesh m;
    const float hx = -0.30f, hy = 0.34f;
    const float rings[] = {0.42f, 0.78f, 1.f};
    m.x.push_back(hx);
    m.y.push_back(hy);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < kSegments; ++i) {
            float a = 2.f * Mathf::PI * static_cast<float>(i) / kSegments;
            float t = rings[r];
            m.x.push_back(hx * (1.f - t) + std::cos(a) * t);
            m.y.push_back(hy * (1.f - t) + std::sin(a) * t);
        }
    const float lx = -0.45f, ly = 0.55f, lz = 0.70f, ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    for (size_t k = 0; k < m.x.size(); ++k) {
        float d2 = std::min(m.x[k] * m.x[k] + m.y[k] * m.y[k], 1.f);
        float nz = std::sqrt(1.f - d2);
        float diff = std::max(0.f, (m.x[k] * lx + m.y[k] * ly + nz * lz) / ln);
        m.light.push_back(0.38f + 0.70f * diff);
        m.alpha.push_back(1.f);
    }
    for (int i = 0; i < kSegments; ++i) m.idx.insert(m.idx.end(), {0, 1 + i, 1 + (i + 1) % kSegments});
    for (int r = 0; r < 2; ++r) {
        int a0 = 1 + r * kSegments, b0 = 1 + (r + 1) * kSegments;
        for (int i = 0; i < kSegments; ++i) {
            int j = (i + 1) % kSegments;
            m.idx.insert(m.idx.end(), {a0 + i, b0 + i, b0 + j, a0 + i, b0 + j, a0 + j});
        }
    }
    return m;
}

void BM_BareSDL(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 22);
    BareMesh mesh = BuildBareMesh();
    const SDL_Color base[2] = {{0xFB, 0x85, 0x00, 255}, {0xD6, 0x28, 0x28, 255}};
    std::vector<SDL_Color> colours[2];
    for (int k = 0; k < 2; ++k)
        for (size_t v = 0; v < mesh.x.size(); ++v) {
            float l = mesh.light[v];
            auto ch = [l](Uint8 c) { return static_cast<Uint8>(std::min(255.f, static_cast<float>(c) * l)); };
            colours[k].push_back({ch(base[k].r), ch(base[k].g), ch(base[k].b), static_cast<Uint8>(255.f * mesh.alpha[v])});
        }
    const float focal = (kH * 0.5f) / std::tan(30.f * Mathf::Deg2Rad);
    const float ppu = focal / kCamDistance;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    // The glyph cache: each character rendered once, white, into a texture.
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int minX = 0, maxY = 0, w = 0, h = 0, advance = 0;
    };
    std::map<char, Glyph> glyphs;
    const int ascent = TTF_FontAscent(font), lineHeight = TTF_FontHeight(font);
    auto glyph = [&](char ch) -> const Glyph& {
        auto it = glyphs.find(ch);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        int maxX = 0, minY = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(static_cast<unsigned char>(ch)), &g.minX, &maxX, &minY, &g.maxY, &g.advance);
        if (SDL_Surface* gs = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(static_cast<unsigned char>(ch)), SDL_Color{255, 255, 255, 255})) {
            g.texture = SDL_CreateTextureFromSurface(r, gs);
            g.w = gs->w;
            g.h = gs->h;
            g.minX = 0;  // the rendered glyph surface already holds its left bearing
            g.maxY = ascent;
            SDL_FreeSurface(gs);
        }
        return glyphs.emplace(ch, g).first->second;
    };
    int frame = 0;
    auto drawFrame = [&] {
        SDL_SetRenderDrawColor(r, 0x2B, 0x2D, 0x42, 255);
        SDL_RenderClear(r);
        verts.clear();
        idx.clear();
        for (int i = 0; i < kBalls; ++i) {
            Vector2 p = BallPos(i, frame);
            float cx = kW * 0.5f + p.x * ppu, cy = kH * 0.5f - p.y * ppu, rad = kRadius * ppu;
            int first = static_cast<int>(verts.size());
            const auto& col = colours[i % 7 == 0 ? 1 : 0];
            for (size_t v = 0; v < mesh.x.size(); ++v)
                verts.push_back({{cx + mesh.x[v] * rad, cy - mesh.y[v] * rad}, col[v], {0, 0}});
            for (int k : mesh.idx) idx.push_back(first + k);
        }
        SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
        for (int t = 0; t < kTexts; ++t) {
            const std::string s = TextOf(t, frame);
            int width = 0;
            for (char ch : s) width += glyph(ch).advance;
            int x = (t % 5) * 108 + (108 - width) / 2;
            const int y = kH - ((t / 5) * 96 + 48) - lineHeight / 2;
            for (char ch : s) {
                const Glyph& g = glyph(ch);
                if (g.texture) {
                    SDL_Rect dst{x + g.minX, y + ascent - g.maxY, g.w, g.h};
                    SDL_RenderCopy(r, g.texture, nullptr, &dst);
                }
                x += g.advance;
            }
        }
        SDL_RenderPresent(r);
        ++frame;
    };
    drawFrame();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) drawFrame();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_SecondsPerFrame["bare"].push_back(secs / static_cast<double>(state.iterations()));
    g_BareTriangles = static_cast<int>(idx.size() / 3);
    state.counters["triangles"] = static_cast<double>(idx.size() / 3);
    for (auto& [ch, g] : glyphs)
        if (g.texture) SDL_DestroyTexture(g.texture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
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
