/*
 * Keeps pictures by name and hands them out as SDL surfaces. Bitmaps live in Store and vector
 * drawings in Vectors; registering a name in one removes it from the other, so a name has a single
 * source. SpritesInternal::Surface is the central look-up: a vector drawing is rasterised for the
 * drawn size and cached by size bucket, otherwise a stored bitmap is used, or a built-in picture
 * computed on first use. TextureKey picks the same bucket without rasterising, so a key matches
 * its bitmap.
 */
#include "engine/render/Sprites.h"

#include "engine/render/Sprites_internal.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/FlagSet.h"
#include "engine/render/IconSet.h"

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Owns the surfaces: replacing or erasing an entry frees the old one, and pointers that Surface
// gave out for it become invalid.
std::map<std::string, SurfacePtr>& Store() {
    static std::map<std::string, SurfacePtr> s;
    return s;
}

struct VectorSprite {
    VectorDrawing drawing;
    Vector2 size;                          // natural size, pixels
    std::map<int, SurfacePtr> rasters;     // by long-side bucket
    uint64_t version = 0;                  // new at each registration, so devices upload the new look
};

std::map<std::string, VectorSprite>& Vectors() {
    static std::map<std::string, VectorSprite> v;
    return v;
}

// The engine's own drawings are there from the first look-up on, headless too.
void EnsureEngineVectors() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, because RegisterVector calls this function too and would
    // otherwise start them again.
    done = true;
    IconSet::Register();
    FlagSet::Register();
}

// The raster size (width, height) serving a drawing of natural `size` drawn over `drawn`.
std::pair<int, int> RasterSize(const VectorSprite& v, Vector2 drawn, int& bucket) {
    float longSide = std::max(v.size.x, v.size.y);
    // The axis that needs the larger scale decides. A 200x100 drawing over 50x50 needs 0.25 and
    // 0.5, so the long side must be 100; SizeBucket raises that to 104 and the result is 104x52.
    // Without a drawn size the natural long side is used, still rounded to a bucket.
    float need = longSide;
    if (drawn.x > 0.f || drawn.y > 0.f) need = std::max(drawn.x / std::max(v.size.x, 1e-3f), drawn.y / std::max(v.size.y, 1e-3f)) * longSide;
    bucket = Sprites::SizeBucket(need);
    float s = static_cast<float>(bucket) / longSide;
    return {std::max(1, static_cast<int>(std::lround(v.size.x * s))), std::max(1, static_cast<int>(std::lround(v.size.y * s)))};
}

// rgba must hold width * height * 4 tightly packed bytes. Rows are copied one at a time because
// SDL may pad them, which makes pitch larger than the row's data.
SurfacePtr FromRGBA(int width, int height, const std::vector<uint8_t>& rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4u,
                    static_cast<size_t>(width) * 4u);
    return SurfacePtr(s);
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
            // Sampled at pixel centres: in a picture of size 4 the top left pixel has u = -0.75
            // and v = 0.75.
            Color c = px(u, v);
            uint8_t* d = p + y * s->pitch + x * 4;
            // The cast cuts off the fraction, so 0.5 is added to round to the nearest value;
            // clamping first keeps a highlight above 1 within a byte.
            d[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255.f + 0.5f);
            d[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255.f + 0.5f);
            d[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255.f + 0.5f);
            d[3] = static_cast<uint8_t>(Mathf::Clamp01(c.a) * 255.f + 0.5f);
        }
    return SurfacePtr(s);
}

// Coverage of a disc edge at distance d from the centre (radius r, in pixels-ish units).
float Edge(float d, float r, float soft) { return Mathf::Clamp01((r - d) / soft + 0.5f); }

// Names must match exactly; an unknown one gives null. circle, ball and coin have radius 1 - px
// and an edge 1.5 px wide, so their coverage reaches zero at 1 - 0.25 px, still inside the
// picture.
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
            // Squaring brings the slope to zero at the rim, so the glow ends without a visible
            // edge.
            return Color(1, 1, 1, a * a);
        });
    if (name == "ball")
        return Make(N, [px](float u, float v) {
            float d2 = u * u + v * v, d = std::sqrt(d2);
            float nz = std::sqrt(std::max(0.f, 1.f - d2));
            const float lx = -0.45f, ly = 0.55f, lz = 0.70f;
            // The light vector's squared length is 0.995, near enough to 1 to be used as it is;
            // the half vector is much longer and is divided by hm.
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
            // Rim and bevel are shaded in opposite directions: the rim is brightest at the top,
            // the bevel at the bottom, and this contrast gives the relief.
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
            const float outer = 0.98f, inner = 0.42f;
            float sector = Mathf::PI * 2.f / 5.f;
            // atan2 gives -pi to pi, so adding a full turn keeps fmod's argument positive. The
            // extra half sector puts the tip at t = 0.5, where f is 0.
            float t = std::fmod(ang + Mathf::PI * 2.f + sector * 0.5f, sector) / sector;  // 0..1 across one point
            float f = std::fabs(t - 0.5f) * 2.f;                                          // 0 at the tip, 1 at the notch
            // The side is straight from the tip (outer, 0) to the notch (inner, half a sector): its
            // distance from the centre along this angle (a lerp of the radius would bow it inwards).
            float phi = f * sector * 0.5f;
            float dx = inner * std::cos(sector * 0.5f) - outer, dy = inner * std::sin(sector * 0.5f);
            // Where the ray at angle phi crosses the line from tip to notch: phi = 0 gives outer,
            // 0.98, and half a sector gives inner, 0.42.
            float edge = outer * dy / (std::cos(phi) * dy - std::sin(phi) * dx);
            return Color(1, 1, 1, Mathf::Clamp01((edge - r) / (px * 1.5f) + 0.5f));
        });
    return nullptr;
}
}  // namespace

// The empty size asks for the natural size.
SDL_Surface* SpritesInternal::Surface(const std::string& name) { return Surface(name, {}); }

// The surface still belongs to the maps: callers must not free it or keep it past a new
// registration of the name. Stored bitmaps are searched before the built-ins, so a loaded "coin"
// replaces the computed one.
SDL_Surface* SpritesInternal::Surface(const std::string& name, Vector2 drawnPixels) {
    EnsureEngineVectors();
    auto vit = Vectors().find(name);
    if (vit != Vectors().end()) {
        VectorSprite& v = vit->second;
        int bucket = 0;
        auto [w, h] = RasterSize(v, drawnPixels, bucket);
        auto rit = v.rasters.find(bucket);
        if (rit != v.rasters.end()) return rit->second.get();
        VectorDrawing::Raster r = v.drawing.Rasterize(w, h);
        SurfacePtr s = FromRGBA(r.width, r.height, r.rgba);
        // Taken before the move, which leaves s empty.
        SDL_Surface* raw = s.get();
        v.rasters[bucket] = std::move(s);
        return raw;
    }
    auto& st = Store();
    auto it = st.find(name);
    if (it != st.end()) return it->second.get();
    SurfacePtr s = BuiltIn(name);
    // A miss is not recorded, so a picture loaded under this name later is found.
    if (!s) return nullptr;
    SDL_Surface* raw = s.get();
    st[name] = std::move(s);
    return raw;
}

// Asking also creates: a built-in is computed, or a vector drawing rasterised at its natural size,
// and kept.
bool Sprites::Has(const std::string& name) { return SpritesInternal::Surface(name) != nullptr; }

bool Sprites::Load(const std::string& name, const std::string& pngPath) {
    SDL_Surface* loaded = IMG_Load(pngPath.c_str());
    if (!loaded) {
        Debug::LogError(Format("Cannot read sprite \"{0}\" from {1}: {2}", name, pngPath, IMG_GetError()));
        return false;
    }
    // Brings the picture to the byte order R, G, B, A that the rest of the code uses. The loaded
    // surface is freed before the error check, so both paths release it, and the maps change after
    // success alone, so a failed load keeps the former picture.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError(Format("Cannot convert sprite \"{0}\" from {1}: {2}", name, pngPath, SDL_GetError()));
        return false;
    }
    Vectors().erase(name);
    Store()[name] = SurfacePtr(rgba);
    return true;
}

void Sprites::Register(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
    // Multiplied as size_t so that large sizes do not overflow an int. 64x64 needs 16384 bytes;
    // surplus bytes are accepted and ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Debug::LogError(Format("Sprite \"{0}\": {1}x{2} pixels need {3} bytes, got {4}", name, width, height, width * height * 4, rgba.size()));
        return;
    }
    SurfacePtr s = FromRGBA(width, height, rgba);
    if (!s) return;
    Vectors().erase(name);
    Store()[name] = std::move(s);
}

void Sprites::RegisterVector(const std::string& name, const VectorDrawing& drawing, Vector2 size) {
    EnsureEngineVectors();
    // If either side is not positive, the drawing's own size replaces both. The result must be
    // positive because RasterSize divides by the long side.
    if (size.x <= 0.f || size.y <= 0.f) size = {drawing.width(), drawing.height()};
    if (size.x <= 0.f || size.y <= 0.f) {
        Debug::LogError(Format("Sprite \"{0}\": a vector drawing needs a size, got {1}x{2}", name, size.x, size.y));
        return;
    }
    static uint64_t versions = 0;
    Store().erase(name);
    // Replaces the whole entry, so bitmaps of the former drawing go with it, and the new version
    // gives TextureKey a new result.
    Vectors()[name] = VectorSprite{drawing, size, {}, ++versions};
}

bool Sprites::IsVector(const std::string& name) {
    EnsureEngineVectors();
    return Vectors().count(name) > 0;
}

// Rounds up in steps of an eighth of the power of two below, at least 4, so that small size
// changes share a bitmap: 9 gives 12, 33 gives 36, 130 gives 144. Requests are held to 8..1024.
// The small subtraction absorbs rounding noise: 64.0005 stays at 64 instead of going to 72.
int Sprites::SizeBucket(float pixels) {
    int p = std::clamp(static_cast<int>(std::ceil(pixels - 1e-3f)), 8, 1024);
    int pow2 = 1;
    while (pow2 * 2 <= p) pow2 *= 2;
    int step = std::max(4, pow2 / 8);
    return std::min(1024, (p + step - 1) / step * step);
}

// A bitmap has one surface for every drawn size, so its name is enough. A vector key reads like
// star@104#3, for bucket 104 and version 3.
std::string Sprites::TextureKey(const std::string& name, Vector2 drawnPixels) {
    EnsureEngineVectors();
    auto it = Vectors().find(name);
    if (it == Vectors().end()) return name;
    int bucket = 0;
    RasterSize(it->second, drawnPixels, bucket);
    return name + "@" + std::to_string(bucket) + "#" + std::to_string(it->second.version);
}

// Copies the surface into tightly packed rows without SDL's padding. An empty raster means that
// there was no surface.
VectorDrawing::Raster Sprites::Pixels(const std::string& name, Vector2 drawnPixels) {
    VectorDrawing::Raster r;
    SDL_Surface* s = SpritesInternal::Surface(name, drawnPixels);
    if (!s) return r;
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return r;
    r.width = rgba->w;
    r.height = rgba->h;
    r.rgba.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4u);
    for (int y = 0; y < r.height; ++y)
        std::memcpy(r.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(r.width) * 4u, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(r.width) * 4u);
    // s is owned by the maps, so just a converted copy may be freed.
    if (rgba != s) SDL_FreeSurface(rgba);
    return r;
}

// A vector drawing answers from its stored size without rasterising, while a built-in has to be
// made first. An unknown name gives (0, 0).
Vector2 Sprites::Size(const std::string& name) {
    EnsureEngineVectors();
    auto it = Vectors().find(name);
    if (it != Vectors().end()) return it->second.size;
    SDL_Surface* s = SpritesInternal::Surface(name);
    return s ? Vector2(static_cast<float>(s->w), static_cast<float>(s->h)) : Vector2{};
}

// Frame 2 of "coin" is "coin_2" if that exists, otherwise "coin". Zero and negative indices give
// the plain name, which is returned without checking that it exists.
std::string Sprites::FrameName(const std::string& name, int index) {
    if (index <= 0) return name;
    std::string framed = name + "_" + std::to_string(index);
    return Has(framed) ? framed : name;
}

std::vector<std::string> Sprites::Names() {
    // Built-ins enter Store on first use; without these calls the list would depend on what had
    // been drawn before.
    for (const char* b : {"white", "circle", "glow", "ball", "coin", "star"}) SpritesInternal::Surface(b);
    std::vector<std::string> out;
    for (auto& [n, s] : Store()) out.push_back(n);
    for (auto& [n, v] : Vectors()) out.push_back(n);
    // Both maps are sorted, but one after the other they are not. No name appears twice, since it
    // lives in one map at a time.
    std::sort(out.begin(), out.end());
    return out;
}
