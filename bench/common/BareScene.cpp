/*
 * Draws moving shaded balls and score labels with SDL alone, on a software renderer that paints
 * into a surface in memory, and times it. The constructor prepares what stays the same between
 * frames: the ball mesh, its shaded colours, the scale and the font. DrawFrame then works out
 * positions and texts from the frame counter, so a new scene repeats the same sequence.
 * MeasureFrame drives a scene of its own and returns the mean seconds per frame.
 */
#include "bench/common/BareScene.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace bare_scene {

// Ball centre in world units, with the origin mid-screen and y up. The half height is what a 60
// degree view shows at kCamDistance, less a margin of 0.5. Ball 0 starts at u = v = 0, the bottom
// left corner. A step of 0.002 per frame crosses the width in 500 frames, then fmod wraps the ball
// back to the left edge.
Vector2 BallPos(int i, int f) {
    float halfH = kCamDistance * std::tan(30.f * Mathf::Deg2Rad) - 0.5f, halfW = halfH * kW / kH;
    float u = std::fmod(static_cast<float>(i) * 0.6180339f + static_cast<float>(f) * 0.002f, 1.f);
    float v = std::fmod(static_cast<float>(i) * 0.7548776f + static_cast<float>(f) * 0.003f, 1.f);
    return {(u * 2.f - 1.f) * halfW, (v * 2.f - 1.f) * halfH};
}

// Label 2 on frame 15 reads "Score 2015", so the text changes with each frame.
std::string TextOf(int t, int f) { return "Score " + std::to_string(1000 * t + f); }

namespace {
// The engine's lit-sphere mesh, vertex for vertex, built here without the engine.
struct BareMesh {
    std::vector<float> x, y;
    // One entry per vertex, in step with x and y.
    std::vector<float> light, alpha;
    std::vector<int> idx;
};
// Vertex 0 is the hub and ring r starts at 1 + r * kSegments; the index loops below rely on that
// layout.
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
            // Blends from the hub to the unit circle. At t = 1 this is the circle itself; at 0.42
            // it is a ring of radius 0.42 around (-0.174, 0.197), so the rings crowd towards the
            // lit side.
            m.x.push_back(hx * (1.f - t) + std::cos(a) * t);
            m.y.push_back(hy * (1.f - t) + std::sin(a) * t);
        }
    const float lx = -0.45f, ly = 0.55f, lz = 0.70f, ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    for (size_t k = 0; k < m.x.size(); ++k) {
        // Rounding can put the outer ring a hair above 1, and the square root below would then be
        // NaN.
        float d2 = std::min(m.x[k] * m.x[k] + m.y[k] * m.y[k], 1.f);
        float nz = std::sqrt(1.f - d2);
        float diff = std::max(0.f, (m.x[k] * lx + m.y[k] * ly + nz * lz) / ln);
        // Runs from 0.38 in shadow to at most 1.08. The hub comes to about 1.04, so whoever
        // multiplies a colour by it has to cap the result.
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

// Each character rendered once, white, into a texture, as the engine's glyph cache does.
struct Glyph {
    // Stays null when the character couldn't be rendered. The entry is cached all the same, and
    // its advance still moves the pen.
    SDL_Texture* texture = nullptr;
    int minX = 0, maxY = 0, w = 0, h = 0, advance = 0;
};
}  // namespace

struct BareScene::State {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    TTF_Font* font = nullptr;
    BareMesh mesh;
    std::vector<SDL_Color> colours[2];
    float ppu = 1.f;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    std::map<char, Glyph> glyphs;
    int ascent = 0, lineHeight = 0;
    int frame = 0;

    // Needs a loaded font. The reference stays valid while later characters are added, because a
    // std::map doesn't move its entries.
    const Glyph& GlyphOf(char ch) {
        auto it = glyphs.find(ch);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        int maxX = 0, minY = 0;
        const auto code = static_cast<Uint16>(static_cast<unsigned char>(ch));
        TTF_GlyphMetrics(font, code, &g.minX, &maxX, &minY, &g.maxY, &g.advance);
        if (SDL_Surface* gs = TTF_RenderGlyph_Blended(font, code, SDL_Color{255, 255, 255, 255})) {
            g.texture = SDL_CreateTextureFromSurface(r, gs);
            g.w = gs->w;
            g.h = gs->h;
            g.minX = 0;  // the rendered glyph surface already holds its left bearing
            // Equal to the ascent, so the two cancel in DrawFrame and the glyph's top sits at the
            // top of the line.
            g.maxY = ascent;
            SDL_FreeSurface(gs);
        }
        return glyphs.emplace(ch, g).first->second;
    }
};

// The order matters: the renderer needs the surface, and the colours need the finished mesh.
BareScene::BareScene() : m_State(new State) {
    State& s = *m_State;
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    s.r = SDL_CreateSoftwareRenderer(s.surface);
    SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
    // If this font can't be opened, font stays null and DrawFrame draws the balls without labels.
    s.font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 22);
    s.mesh = BuildBareMesh();
    const SDL_Color base[2] = {{0xFB, 0x85, 0x00, 255}, {0xD6, 0x28, 0x28, 255}};
    for (int k = 0; k < 2; ++k)
        for (size_t v = 0; v < s.mesh.x.size(); ++v) {
            float l = s.mesh.light[v];
            // The cap matters at the highlight: 0xFB is 251, and 251 * 1.04 is about 262, too much
            // for a Uint8.
            auto ch = [l](Uint8 c) { return static_cast<Uint8>(std::min(255.f, static_cast<float>(c) * l)); };
            s.colours[k].push_back({ch(base[k].r), ch(base[k].g), ch(base[k].b), static_cast<Uint8>(255.f * s.mesh.alpha[v])});
        }
    const float focal = (kH * 0.5f) / std::tan(30.f * Mathf::Deg2Rad);
    // Pixels per world unit at the balls' distance, from the same 30 degree half angle BallPos
    // uses.
    s.ppu = focal / kCamDistance;
    s.ascent = s.font ? TTF_FontAscent(s.font) : 0;
    s.lineHeight = s.font ? TTF_FontHeight(s.font) : 0;
}

BareScene::~BareScene() {
    // Textures belong to the renderer and the renderer paints into the surface, so they are
    // released in that order.
    for (auto& [ch, g] : m_State->glyphs)
        if (g.texture) SDL_DestroyTexture(g.texture);
    if (m_State->font) TTF_CloseFont(m_State->font);
    SDL_DestroyRenderer(m_State->r);
    SDL_FreeSurface(m_State->surface);
    delete m_State;
}

void BareScene::DrawFrame() {
    State& s = *m_State;
    SDL_SetRenderDrawColor(s.r, 0x2B, 0x2D, 0x42, 255);
    SDL_RenderClear(s.r);
    s.verts.clear();
    s.idx.clear();
    for (int i = 0; i < kBalls; ++i) {
        Vector2 p = BallPos(i, s.frame);
        // World y points up and screen y down, hence the minus here and for the mesh vertices.
        float cx = kW * 0.5f + p.x * s.ppu, cy = kH * 0.5f - p.y * s.ppu, rad = kRadius * s.ppu;
        // The mesh's indices count from 0, so each ball's are shifted by the vertices already
        // queued.
        int first = static_cast<int>(s.verts.size());
        const auto& col = s.colours[i % 7 == 0 ? 1 : 0];
        for (size_t v = 0; v < s.mesh.x.size(); ++v)
            s.verts.push_back({{cx + s.mesh.x[v] * rad, cy - s.mesh.y[v] * rad}, col[v], {0, 0}});
        for (int k : s.mesh.idx) s.idx.push_back(first + k);
    }
    SDL_RenderGeometry(s.r, nullptr, s.verts.data(), static_cast<int>(s.verts.size()), s.idx.data(),
                       static_cast<int>(s.idx.size()));
    if (s.font)
        for (int t = 0; t < kTexts; ++t) {
            const std::string text = TextOf(t, s.frame);
            int width = 0;
            // Measured first so that the label can be centred in its column.
            for (char ch : text) width += s.GlyphOf(ch).advance;
            // Five columns of 108 pixels. A label 80 wide gets 14 on its left, so label 7, in
            // column 2, starts at 230. Rows are 96 high and count up from the bottom.
            int x = (t % 5) * 108 + (108 - width) / 2;
            const int y = kH - ((t / 5) * 96 + 48) - s.lineHeight / 2;
            for (char ch : text) {
                const Glyph& g = s.GlyphOf(ch);
                if (g.texture) {
                    SDL_Rect dst{x + g.minX, y + s.ascent - g.maxY, g.w, g.h};
                    SDL_RenderCopy(s.r, g.texture, nullptr, &dst);
                }
                x += g.advance;
            }
        }
    SDL_RenderPresent(s.r);
    ++s.frame;
}

// Counts the balls of the last frame drawn, without the labels; 0 before the first.
int BareScene::triangles() const { return static_cast<int>(m_State->idx.size() / 3); }

double MeasureFrame(double minSeconds) {
    BareScene scene;
    // Left out of the timing, since it grows the buffers and renders the first glyphs. A digit
    // first seen later is still rendered inside the timing.
    scene.DrawFrame();
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    double secs = 0.0;
    // At least one frame is timed even if minSeconds is 0, so the division below is by 1 or more.
    while (secs < minSeconds || frames == 0) {
        scene.DrawFrame();
        ++frames;
        secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return secs / frames;
}

}  // namespace bare_scene
