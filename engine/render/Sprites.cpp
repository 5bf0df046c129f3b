#include "engine/render/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::map<std::string, SurfacePtr>& Store() {
    static std::map<std::string, SurfacePtr> s;
    return s;
}

// Builds a square picture from a per-pixel function giving straight RGBA in 0..1.
SurfacePtr Make(int size, const std::function<Color(float, float)>& px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // u, v in -1..1, v up.
            float u = (x + 0.5f) / size * 2.f - 1.f, v = 1.f - (y + 0.5f) / size * 2.f;
            Color c = px(u, v);
            uint8_t* d = p + y * s->pitch + x * 4;
            d[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255.f + 0.5f);
            d[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255.f + 0.5f);
            d[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255.f + 0.5f);
            d[3] = static_cast<uint8_t>(Mathf::Clamp01(c.a) * 255.f + 0.5f);
        }
    return SurfacePtr(s);
}

// Coverage of a disc edge at distance d from the centre (radius r, in pixels-ish units).
float Edge(float d, float r, float soft) { return Mathf::Clamp01((r - d) / soft + 0.5f); }

SurfacePtr BuiltIn(const std::string& name) {
    const int N = 128;
    const float px = 2.f / N;  // one pixel in u, v units
    if (name == "white") return Make(4, [](float, float) { return Color::white(); });
    if (name == "circle")
        return Make(N, [px](float u, float v) { return Color(1, 1, 1, Edge(std::sqrt(u * u + v * v), 1.f - px, px * 1.5f)); });
    if (name == "glow")
        return Make(64, [](float u, float v) {
            float d = std::sqrt(u * u + v * v);
            float a = Mathf::Clamp01(1.f - d);
            return Color(1, 1, 1, a * a);
        });
    if (name == "ball")
        return Make(N, [px](float u, float v) {
            float d2 = u * u + v * v, d = std::sqrt(d2);
            float nz = std::sqrt(std::max(0.f, 1.f - d2));
            const float lx = -0.45f, ly = 0.55f, lz = 0.70f;
            float diff = std::max(0.f, u * lx + v * ly + nz * lz);
            float hx = lx, hy = ly, hz = lz + 1.f, hm = std::sqrt(hx * hx + hy * hy + hz * hz);
            float shine = std::pow(std::max(0.f, (u * hx + v * hy + nz * hz) / hm), 24.f);
            float l = 0.42f + 0.58f * diff;
            return Color(l + shine * 0.6f, l + shine * 0.6f, l + shine * 0.6f, Edge(d, 1.f - px, px * 1.5f));
        });
    if (name == "coin")
        return Make(N, [px](float u, float v) {
            // A pale coin: rim, a raised inner ring and a face lit from the top-left.
            float d = std::sqrt(u * u + v * v);
            float a = Edge(d, 1.f - px, px * 1.5f);
            float shade = 1.f;
            if (d > 0.80f) shade = 0.78f + 0.22f * (v * 0.5f + 0.5f);          // rim
            else if (d > 0.70f) shade = 0.70f + 0.30f * (0.5f - v * 0.5f);     // inner bevel, lit from below
            else shade = 0.92f + 0.08f * (v - u) * 0.5f;                        // face
            // A small embossed bar in the middle reads as a mark on the coin.
            if (std::fabs(u) < 0.14f && std::fabs(v) < 0.42f) shade *= 0.82f;
            float shine = std::pow(Mathf::Clamp01(1.f - std::sqrt((u + 0.4f) * (u + 0.4f) + (v - 0.45f) * (v - 0.45f)) / 0.35f), 2.f) * 0.25f;
            return Color(shade + shine, shade * 0.97f + shine, shade * 0.90f + shine, a);
        });
    if (name == "star")
        return Make(N, [px](float u, float v) {
            // Five-pointed star: inside test against the star's radius at this angle.
            float ang = std::atan2(u, v);  // 0 = up
            float r = std::sqrt(u * u + v * v);
            const float outer = 0.98f, inner = 0.40f;
            float sector = Mathf::PI * 2.f / 5.f;
            float t = std::fmod(ang + Mathf::PI * 2.f + sector * 0.5f, sector) / sector;  // 0..1 across one point
            float f = std::fabs(t - 0.5f) * 2.f;                                          // 0 at the tip, 1 at the notch
            float edge = outer + (inner - outer) * f;
            return Color(1, 1, 1, Mathf::Clamp01((edge - r) / (px * 1.5f) + 0.5f));
        });
    return nullptr;
}
}  // namespace

SDL_Surface* Sprites::Surface(const std::string& name) {
    auto& st = Store();
    auto it = st.find(name);
    if (it != st.end()) return it->second.get();
    SurfacePtr s = BuiltIn(name);
    if (!s) return nullptr;
    SDL_Surface* raw = s.get();
    st[name] = std::move(s);
    return raw;
}

bool Sprites::Has(const std::string& name) { return Surface(name) != nullptr; }

bool Sprites::Load(const std::string& name, const std::string& pngPath) {
    SDL_Surface* loaded = IMG_Load(pngPath.c_str());
    if (!loaded) {
        Debug::LogError(Format("Cannot read sprite \"{0}\" from {1}: {2}", name, pngPath, IMG_GetError()));
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError(Format("Cannot convert sprite \"{0}\" from {1}: {2}", name, pngPath, SDL_GetError()));
        return false;
    }
    Store()[name] = SurfacePtr(rgba);
    return true;
}

void Sprites::Register(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Debug::LogError(Format("Sprite \"{0}\": {1}x{2} pixels need {3} bytes, got {4}", name, width, height, width * height * 4, rgba.size()));
        return;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4u,
                    static_cast<size_t>(width) * 4u);
    Store()[name] = SurfacePtr(s);
}

Vector2 Sprites::Size(const std::string& name) {
    SDL_Surface* s = Surface(name);
    return s ? Vector2(static_cast<float>(s->w), static_cast<float>(s->h)) : Vector2{};
}

std::string Sprites::FrameName(const std::string& name, int index) {
    if (index <= 0) return name;
    std::string framed = name + "_" + std::to_string(index);
    return Has(framed) ? framed : name;
}

std::vector<std::string> Sprites::Names() {
    for (const char* b : {"white", "circle", "glow", "ball", "coin", "star"}) Surface(b);
    std::vector<std::string> out;
    for (auto& [n, s] : Store()) out.push_back(n);
    return out;
}
