// The drawing surface of one SDL renderer (a window's or an offscreen
// surface's), with the batching every renderer goes through.
//
// Geometry is queued as triangles; consecutive triangles that use the same
// texture go out in one SDL_RenderGeometry call, so untextured shapes of any
// number of materials cost one call as long as nothing textured comes between
// them. Coordinates given to Push are SDL pixels (origin top-left, y down);
// callers working in the engine's y-up screen space use FlipY.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

// Same layout as SDL_Vertex.
struct Vertex2D {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct RGBA8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static RGBA8 From(const Color& c);
};

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int triangles = 0;
    int renderersDrawn = 0;
    // The render phase's own CPU time (gathering, sorting, tessellating and
    // projecting), without the time spent in the rasteriser's calls.
    double cpuMs = 0.0;
    // Time spent in the rasteriser (SDL_RenderGeometry and clearing).
    double rasterMs = 0.0;
};

class GlyphAtlas;

class GraphicsDevice {
public:
    // Does not take ownership of the SDL renderer.
    explicit GraphicsDevice(SDL_Renderer* renderer);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    SDL_Renderer* sdl() const { return m_Renderer; }
    // Output size in pixels (read from the renderer at BeginFrame).
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    float FlipY(float yUp) const { return static_cast<float>(m_Height) - yUp; }

    void BeginFrame(const Color& clearColor);
    void EndFrame();  // flushes; the caller presents

    // Batching.
    void UseTexture(SDL_Texture* texture);
    int nextIndex() const { return static_cast<int>(m_Vertices.size()); }
    void Push(float x, float y, RGBA8 c, float u = 0.f, float v = 0.f) { m_Vertices.push_back({x, y, c.r, c.g, c.b, c.a, u, v}); }
    void Tri(int a, int b, int c) { m_Indices.push_back(a); m_Indices.push_back(b); m_Indices.push_back(c); }
    // Reserves n vertices and returns a pointer to fill; valid until the next push.
    Vertex2D* Append(int n, int& firstIndex);
    void Flush();

    // What is queued and not yet flushed (a capture device with no SDL
    // renderer keeps it: static batching reads shapes' geometry this way).
    const std::vector<Vertex2D>& queuedVertices() const { return m_Vertices; }
    const std::vector<int>& queuedIndices() const { return m_Indices; }
    void DiscardQueued() { m_Vertices.clear(); m_Indices.clear(); }

    // Clipping in the engine's y-up pixels; nullptr = none.
    void SetClip(const Rect* clipYUp);

    // The texture of a named sprite (uploaded on first use); null when
    // unknown. A vector sprite's texture is its raster for the size drawn.
    SDL_Texture* SpriteTexture(const std::string& name) { return SpriteTexture(name, {}); }
    SDL_Texture* SpriteTexture(const std::string& name, Vector2 drawnPixels);
    GlyphAtlas& glyphs() { return *m_Glyphs; }

    const RenderStats& stats() const { return m_Stats; }
    RenderStats& mutableStats() { return m_Stats; }

private:
    SDL_Renderer* m_Renderer;
    int m_Width = 0, m_Height = 0;
    SDL_Texture* m_Texture = nullptr;
    std::vector<Vertex2D> m_Vertices;
    std::vector<int> m_Indices;
    std::unordered_map<std::string, SDL_Texture*> m_Sprites;
    std::unique_ptr<GlyphAtlas> m_Glyphs;
    RenderStats m_Stats;
};
