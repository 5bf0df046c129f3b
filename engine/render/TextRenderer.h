// Text with SDL2_ttf: measuring (works without a window), laying out rich
// text, and drawing it from a glyph cache.
//
// Glyphs are rasterised once per (font, size step, outline, character) and
// packed into an atlas texture per graphics device, so a counter that changes
// every frame only re-lays out quads; no texture is rebuilt. Sizes are drawn
// from a ladder of steps about 8% apart and scaled to the exact size asked
// for, so a text that grows in a pop animation reuses a handful of steps.
//
// The fonts are DejaVu Sans and DejaVu Sans Bold from Debian's
// fonts-dejavu-core; CUPFALL_FONT_DIR overrides the folder.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

class GraphicsDevice;
struct SDL_Texture;
struct SDL_Surface;

class TextRenderer {
public:
    // Width and height in pixels of a text (rich-text tags understood),
    // with no wrapping: lines break only at '\n'.
    static Vector2 Measure(std::string_view text, float fontSize, bool bold, bool richText = true);
    // The same with words wrapped to `maxWidth` pixels.
    static Vector2 MeasureWrapped(std::string_view text, float fontSize, bool bold, float maxWidth, bool richText = true);
    // Whether the fonts were found (otherwise text is measured by an estimate and not drawn).
    static bool Available();

    // Draws a Text command of a draw list (its rect in y-up pixels).
    static void Draw(GraphicsDevice& device, const DrawCommand& cmd);

    // How many glyph pictures have been rasterised since start (the cache test reads it).
    static int RasterisedGlyphs();
    // Closes the fonts and forgets the cache.
    static void Shutdown();
};

// Where each device keeps the glyph pictures it has uploaded.
class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();
    struct Slot {
        int page = -1;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    // The atlas slot of glyph `id` (placing its picture when new); page -1 when it does not fit.
    Slot Place(uint32_t id, SDL_Surface* picture);
    // Uploads pages changed since the last call and returns the page's texture.
    SDL_Texture* PageTexture(int page, void* sdlRenderer);
    int pageCount() const { return static_cast<int>(m_Pages.size()); }

private:
    struct Page;
    std::vector<std::unique_ptr<Page>> m_Pages;
    std::unordered_map<uint32_t, Slot> m_Slots;
};
