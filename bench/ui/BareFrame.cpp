// A copy of bench/render's bare side; keep the two the same.
#include "bench/ui/BareFrame.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace {
constexpr int kW = 540, kH = 960;
constexpr int kBalls = 2000;
constexpr int kTexts = 50;
constexpr float kRadius = 0.3f;
constexpr float kCamDistance = 24.f;
constexpr int kSegments = 12;  // what the engine uses for a ball of this size (10 px) at the default quality

// Where ball i is in frame f (world units on z = 0): a slow drift inside the view.
Vector2 BallPos(int i, int f) {
    float halfH = kCamDistance * std::tan(30.f * Mathf::Deg2Rad) - 0.5f, halfW = halfH * kW / kH;
    float u = std::fmod(static_cast<float>(i) * 0.6180339f + static_cast<float>(f) * 0.002f, 1.f);
    float v = std::fmod(static_cast<float>(i) * 0.7548776f + static_cast<float>(f) * 0.003f, 1.f);
    return {(u * 2.f - 1.f) * halfW, (v * 2.f - 1.f) * halfH};
}

// The frame number is part of the text, so a label differs from one frame to the next: t = 3, f =
// 7 gives "Score 3007".
std::string TextOf(int t, int f) { return "Score " + std::to_string(1000 * t + f); }

// The same lit-sphere mesh, built here without the engine.
struct BareMesh {
    std::vector<float> x, y;
    std::vector<float> light, alpha;
    std::vector<int> idx;
};
// Builds 37 vertices: a hub off-centre at (hx, hy), then three rings of 12 whose centres slide
// from the hub towards the origin as t grows. At t = 1 the ring is the unit circle, so scaling by
// a radius gives the ball's true outline.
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
        // Rounding can push a rim vertex just past length 1; the min keeps the square root below
        // from getting a negative number.
        float d2 = std::min(m.x[k] * m.x[k] + m.y[k] * m.y[k], 1.f);
        float nz = std::sqrt(1.f - d2);
        float diff = std::max(0.f, (m.x[k] * lx + m.y[k] * ly + nz * lz) / ln);
        m.light.push_back(0.38f + 0.70f * diff);
        m.alpha.push_back(1.f);
    }
    // The modulo closes the fan: for i = 11 the triangle is 0, 12, 1.
    for (int i = 0; i < kSegments; ++i) m.idx.insert(m.idx.end(), {0, 1 + i, 1 + (i + 1) % kSegments});
    for (int r = 0; r < 2; ++r) {
        int a0 = 1 + r * kSegments, b0 = 1 + (r + 1) * kSegments;
        for (int i = 0; i < kSegments; ++i) {
            int j = (i + 1) % kSegments;
            // Two triangles fill the gap between neighbouring rings, which makes 12 + 48 = 60
            // triangles and 180 indices per ball.
            m.idx.insert(m.idx.end(), {a0 + i, b0 + i, b0 + j, a0 + i, b0 + j, a0 + j});
        }
    }
    return m;
}

double BareLoop(double minSeconds) {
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
            // Light can exceed 1, about 1.04 at the hub, where 0xFB would become 262; the min
            // stops the byte from wrapping round.
            auto ch = [l](Uint8 c) { return static_cast<Uint8>(std::min(255.f, static_cast<float>(c) * l)); };
            colours[k].push_back({ch(base[k].r), ch(base[k].g), ch(base[k].b), static_cast<Uint8>(255.f * mesh.alpha[v])});
        }
    const float focal = (kH * 0.5f) / std::tan(30.f * Mathf::Deg2Rad);
    // Pixels per world unit at the balls' depth: 831.4 / 24 is about 34.6, which makes a radius of
    // 0.3 about 10.4 px.
    const float ppu = focal / kCamDistance;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    int frame = 0;
    auto drawFrame = [&] {
        SDL_SetRenderDrawColor(r, 0x2B, 0x2D, 0x42, 255);
        SDL_RenderClear(r);
        // Clearing keeps the capacity, so later frames refill the same memory.
        verts.clear();
        idx.clear();
        for (int i = 0; i < kBalls; ++i) {
            Vector2 p = BallPos(i, frame);
            float cx = kW * 0.5f + p.x * ppu, cy = kH * 0.5f - p.y * ppu, rad = kRadius * ppu;
            int first = static_cast<int>(verts.size());
            const auto& col = colours[i % 7 == 0 ? 1 : 0];
            for (size_t v = 0; v < mesh.x.size(); ++v)
                verts.push_back({{cx + mesh.x[v] * rad, cy - mesh.y[v] * rad}, col[v], {0, 0}});
            // Mesh indices start at 0 for each ball, so they are shifted by the vertices already
            // batched: ball 2 starts at 74.
            for (int k : mesh.idx) idx.push_back(first + k);
        }
        SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
        for (int t = 0; t < kTexts; ++t) {
            std::string s = TextOf(t, frame);
            SDL_Surface* ts = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Texture* tex = SDL_CreateTextureFromSurface(r, ts);
            // Centres each text in a grid of five 108 px columns and ten 96 px rows counted from
            // the bottom: t = 0 is centred at y = 912, t = 49 at y = 48.
            SDL_Rect dst{(t % 5) * 108 + (108 - ts->w) / 2, kH - ((t / 5) * 96 + 48) - ts->h / 2, ts->w, ts->h};
            SDL_RenderCopy(r, tex, nullptr, &dst);
            SDL_DestroyTexture(tex);
            SDL_FreeSurface(ts);
        }
        SDL_RenderPresent(r);
        ++frame;
    };
    // One untimed frame first, so the buffers' first growth stays out of the figure.
    drawFrame();
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    double secs = 0.0;
    while (secs < minSeconds) {
        drawFrame();
        ++frames;
        secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    // minSeconds must be above zero, so that at least one frame is counted before this division.
    return secs / frames;
}
}  // namespace

double MeasureBareFrame(double minSeconds) { return BareLoop(minSeconds); }
