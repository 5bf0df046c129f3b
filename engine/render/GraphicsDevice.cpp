/*
 * Queues coloured, textured triangles and sends them to SDL in batches. A frame runs from
 * BeginFrame to EndFrame, with UseTexture called before the vertices and indices that need that
 * texture. SDL applies one texture and one clip to a whole call, so changing either flushes the
 * queue first. Sprite textures are made on first request and kept until the device is destroyed.
 */
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "engine/render/Sprites_internal.h"
#include "engine/render/TextRenderer.h"

// Flush reinterprets the queue as SDL_Vertex. This catches a difference in size, but not a changed
// order of fields.
static_assert(sizeof(Vertex2D) == sizeof(SDL_Vertex), "Vertex2D must match SDL_Vertex");

RGBA8 RGBA8::From(const Color& c) {
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    // Clamping first keeps the result within a byte.
    auto b = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

GraphicsDevice::GraphicsDevice(SDL_Renderer* renderer) : m_Renderer(renderer), m_Glyphs(std::make_unique<GlyphAtlas>()) {
    m_Vertices.reserve(1 << 16);
    m_Indices.reserve(1 << 17);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(m_Renderer, &m_Width, &m_Height);
}

GraphicsDevice::~GraphicsDevice() {
    m_Glyphs.reset();
    // SDL_DestroyRenderer frees a renderer's textures too, so the device has to be destroyed
    // before its renderer.
    for (auto& [name, tex] : m_Sprites)
        if (tex) SDL_DestroyTexture(tex);
}

void GraphicsDevice::BeginFrame(const Color& clearColor) {
    SDL_GetRendererOutputSize(m_Renderer, &m_Width, &m_Height);
    m_Stats = {};
    m_Vertices.clear();
    m_Indices.clear();
    m_Texture = nullptr;
    const auto t0 = std::chrono::steady_clock::now();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    RGBA8 c = RGBA8::From(clearColor);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_Renderer);
    m_Stats.rasterMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

void GraphicsDevice::EndFrame() {
    Flush();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void GraphicsDevice::UseTexture(SDL_Texture* texture) {
    if (texture == m_Texture) return;
    Flush();
    m_Texture = texture;
}

// firstIndex is the offset to add to a shape's own indices. A flush restarts the numbering at 0,
// so switch texture or clip before taking it, not after.
Vertex2D* GraphicsDevice::Append(int n, int& firstIndex) {
    firstIndex = nextIndex();
    m_Vertices.resize(m_Vertices.size() + static_cast<size_t>(n));
    return m_Vertices.data() + firstIndex;
}

void GraphicsDevice::Flush() {
    if (m_Indices.empty()) {
        // Vertices without indices draw nothing, but left here they would shift the next batch's
        // numbering.
        m_Vertices.clear();
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    SDL_RenderGeometry(m_Renderer, m_Texture, reinterpret_cast<const SDL_Vertex*>(m_Vertices.data()), static_cast<int>(m_Vertices.size()),
                       m_Indices.data(), static_cast<int>(m_Indices.size()));
    m_Stats.rasterMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    m_Stats.drawCalls++;
    m_Stats.vertices += static_cast<int>(m_Vertices.size());
    m_Stats.triangles += static_cast<int>(m_Indices.size() / 3);
    m_Vertices.clear();
    m_Indices.clear();
}

void GraphicsDevice::SetClip(const Rect* clip) {
    Flush();
    if (!clip) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(clip->x));
    // The top edge in y-up space is yMax: at height 600, a clip with y 100 and height 50 starts at
    // 600 - 150 = 450.
    r.y = static_cast<int>(std::floor(FlipY(clip->yMax())));
    r.w = std::max(0, static_cast<int>(std::ceil(clip->width)));
    r.h = std::max(0, static_cast<int>(std::ceil(clip->height)));
    if (r.w == 0 || r.h == 0) {  // SDL treats an empty rect as "no clip": clip to one pixel off screen instead
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(m_Renderer, &r);
}

SDL_Texture* GraphicsDevice::SpriteTexture(const std::string& name, Vector2 drawnPixels) {
    std::string key = Sprites::TextureKey(name, drawnPixels);
    auto it = m_Sprites.find(key);
    if (it != m_Sprites.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = SpritesInternal::Surface(name, drawnPixels)) {
        tex = SDL_CreateTextureFromSurface(m_Renderer, s);
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        } else {
            Debug::LogError(Format("Cannot upload sprite \"{0}\": {1}", name, SDL_GetError()));
        }
    }
    // A null result is stored as well, so a failed sprite is neither retried nor logged again
    // under this key.
    m_Sprites[key] = tex;
    return tex;
}
