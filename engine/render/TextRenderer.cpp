/*
 * Turns strings into textured quads, and measures them by the same layout so both agree. Text
 * becomes a list of items (characters, sprites, line breaks), then lines with positions; drawing
 * walks those lines and looks up each glyph picture. Fonts and glyph pictures live in process-wide
 * stores filled on demand, while a GlyphAtlas holds packed copies and textures for an SDL
 * renderer, keyed by glyph id. Layout needs only advances, so measuring rasterises nothing; a
 * picture is made when first drawn. The shared stores take no locks.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprites.h"

namespace {
// ---- Size ladder -----------------------------------------------------------
constexpr float kLadderBase = 8.f;
// Neighbouring steps may round to one pixel size: tiers 1 and 2 (8.64 and 9.33) both open at 9,
// yet are cached apart.
constexpr float kLadderStep = 1.08f;
constexpr int kMaxTier = 48;  // about 320 px; bigger texts are scaled up from it

// Rounds up to the next step, so pictures are mostly shrunk rather than enlarged. Size 16 gives
// log(2) / log(1.08) = 9.007, so tier 10, which opens at 17 px and is scaled by 16/17. The small
// subtraction keeps a size lying exactly on a step from slipping to the next one through float
// error.
int TierIndex(float size) {
    if (size <= kLadderBase) return 0;
    int k = static_cast<int>(std::ceil(std::log(size / kLadderBase) / std::log(kLadderStep) - 1e-4));
    return std::min(k, kMaxTier);
}
int TierSize(int tier) { return static_cast<int>(std::lround(kLadderBase * std::pow(kLadderStep, static_cast<float>(tier)))); }

// ---- Fonts -----------------------------------------------------------------
struct Fonts {
    // Remembers that the search ran, even when it failed, so a missing font is logged once and not
    // on every call.
    bool initTried = false;
    bool ok = false;
    // Index 0 is the regular face, 1 the bold one; `open` uses the same order.
    std::string path[2];
    std::map<std::pair<int, int>, TTF_Font*> open[2];  // (tier, outline px) -> font
    int rasterised = 0;
    // Closed at exit so leak checkers see a clean end.
    ~Fonts() {
        for (auto& m : open)
            for (auto& [k, font] : m)
                if (font) TTF_CloseFont(font);
    }
};
// Built on first use, so no static initialisation order matters.
Fonts& F() {
    static Fonts f;
    return f;
}

bool FileExists(const std::string& p) {
    SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

bool EnsureFonts() {
    Fonts& f = F();
    if (f.initTried) return f.ok;
    f.initTried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(Format("Text: SDL_ttf cannot start: {0}", TTF_GetError()));
        return false;
    }
    std::vector<std::string> dirs;
    // The override folder is tried first; when it lacks the regular font, the system folder is
    // still searched.
    if (const char* env = std::getenv("CUPFALL_FONT_DIR")) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (auto& d : dirs) {
        std::string r = d + "/DejaVuSans.ttf", b = d + "/DejaVuSans-Bold.ttf";
        if (FileExists(r)) {
            f.path[0] = r;
            // Without a bold file, bold text uses the regular face instead of failing.
            f.path[1] = FileExists(b) ? b : r;
            f.ok = true;
            return true;
        }
    }
    Debug::LogError("Text: font DejaVuSans.ttf not found in /usr/share/fonts/truetype/dejavu (install the Debian package fonts-dejavu-core, or set CUPFALL_FONT_DIR)");
    return false;
}

// Opens each face, tier and outline width once. The outline is a setting of the TTF_Font object
// itself, so every width needs its own handle; metrics are read from the handle with outline 0.
TTF_Font* Font(bool bold, int tier, int outline) {
    if (!EnsureFonts()) return nullptr;
    Fonts& f = F();
    auto key = std::make_pair(tier, outline);
    auto& m = f.open[bold ? 1 : 0];
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(f.path[bold ? 1 : 0].c_str(), TierSize(tier));
    if (!font) {
        Debug::LogError(Format("Text: cannot open {0}: {1}", f.path[bold ? 1 : 0], TTF_GetError()));
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null too, so it is neither retried nor logged again until
    // Shutdown clears the map.
    m[key] = font;
    return font;
}

// ---- Glyphs ----------------------------------------------------------------
struct Glyph {
    // Names the picture in the atlases, which know nothing of GlyphKey.
    uint32_t id = 0;
    float advance = 0;       // tier pixels
    bool pictured = false;   // picture made (may still be null for blank glyphs)
    SDL_Surface* picture = nullptr;
    int offX = 0, offY = 0;  // picture's top-left from the pen and the line top, tier pixels
};

// Packs the four values into separate bit ranges: bold in bit 0, outline in bits 1 to 10, tier
// from bit 12, code point from bit 24. Bold 'A' (65) at tier 10 with outline 2 gives 65 * 2^24 +
// 40960 + 4 + 1. A field that grows must not run into the next one.
uint64_t GlyphKey(uint32_t cp, int tier, int outline, bool bold) {
    return (static_cast<uint64_t>(cp) << 24) | (static_cast<uint64_t>(tier) << 12) | (static_cast<uint64_t>(outline & 0x3FF) << 1) | (bold ? 1u : 0u);
}

// Owns the surfaces: a Glyph does not free its picture, so whoever erases entries must free them
// first, as Shutdown does.
struct GlyphMap : std::unordered_map<uint64_t, Glyph> {
    ~GlyphMap() {
        for (auto& [k, g] : *this)
            if (g.picture) SDL_FreeSurface(g.picture);
    }
};
GlyphMap& GlyphStore() {
    static GlyphMap g;
    return g;
}
// Shutdown does not reset this. An atlas that outlives the glyph store still has slots under old
// ids, and a reused id would show the wrong picture.
uint32_t g_NextGlyphId = 1;

// Creates the entry with its advance but no picture. The reference survives later insertions,
// because unordered_map does not move its elements when it rehashes.
Glyph& GetGlyph(uint32_t cp, int tier, int outline, bool bold) {
    auto& store = GlyphStore();
    uint64_t key = GlyphKey(cp, tier, outline, bold);
    auto it = store.find(key);
    if (it != store.end()) return it->second;
    Glyph g;
    g.id = g_NextGlyphId++;
    // The advance comes from the plain font and stays 0 when the font or its metrics are
    // unavailable.
    if (TTF_Font* font = Font(bold, tier, 0)) {
        int minx, maxx, miny, maxy, adv;
        if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = static_cast<float>(adv);
    }
    return store.emplace(key, g).first->second;
}

// Crops a glyph picture to its visible pixels; returns the crop's offset.
SDL_Surface* CropToInk(SDL_Surface* s, int& ox, int& oy) {
    // Takes over `s` and frees it on every path. RGBA32 fixes the byte order in memory, which is
    // why alpha is read below as the fourth byte of a pixel.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return nullptr;
    // An inverted box: the first visible pixel sets all four sides, and x1 stays -1 when there is
    // none.
    int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
    for (int y = 0; y < c->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x)
            if (row[x * 4 + 3] > 0) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) {
        SDL_FreeSurface(c);
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0 + 1, y1 - y0 + 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect src{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // Copies colour and alpha unchanged; blending would mix them with the empty target.
    SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(c, &src, out, nullptr);
    SDL_FreeSurface(c);
    ox = x0;
    oy = y0;
    return out;
}

void MakePicture(Glyph& g, uint32_t cp, int tier, int outline, bool bold) {
    // Set before anything can fail, so a blank or unrenderable glyph is not tried again on every
    // draw.
    g.pictured = true;
    TTF_Font* font = Font(bold, tier, outline);
    if (!font) return;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return;
    F().rasterised++;
    int minx = 0, maxx, miny, maxy, adv;
    // The left overhang is read from the plain font, since the outline's own growth is subtracted
    // separately below.
    TTF_GlyphMetrics32(Font(bold, tier, 0), cp, &minx, &maxx, &miny, &maxy, &adv);
    int cx = 0, cy = 0;
    g.picture = CropToInk(s, cx, cy);
    // The rendered picture starts at the pen, or left of it when the glyph
    // hangs left; an outlined one is `outline` pixels bigger on every side.
    g.offX = cx + std::min(0, minx) - outline;
    // With outline 2 and a first inked row of 1 this gives -1: the picture begins one tier pixel
    // above the line top.
    g.offY = cy - outline;
}

struct FontMetrics {
    float ascent = 0, descent = 0, lineSkip = 0;
};
FontMetrics Metrics(bool bold, int tier, float fallbackSize) {
    // SDL_ttf reports the descent as a negative number; it is flipped so that both values are
    // distances from the baseline.
    if (TTF_Font* font = Font(bold, tier, 0))
        return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)), static_cast<float>(TTF_FontLineSkip(font))};
    // Without a font, fixed shares of the size keep measured heights plausible.
    return {fallbackSize * 0.8f, fallbackSize * 0.2f, fallbackSize * 1.17f};
}

// Result in tier pixels; `prev` 0 means there is no character to kern against.
float Kerning(bool bold, int tier, uint32_t prev, uint32_t cp) {
    if (!prev) return 0.f;
    TTF_Font* font = Font(bold, tier, 0);
    return font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, prev, cp)) : 0.f;
}

// ---- UTF-8 -----------------------------------------------------------------
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    // Needs i < s.size() and moves `i` past the bytes it uses, so the caller's loop always
    // advances.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow, and the mask strips its length bits. For C3 A9:
    // one extra byte, C3 & 1F = 3, then 3 * 64 + 29 hex = E9, which is é.
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    uint32_t cp = c & (0x3F >> extra);
    // Text cut off inside a character ends the loop early instead of reading past the end.
    for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    // A continuation byte without a lead byte becomes the replacement character.
    return extra == 0 ? 0xFFFD : cp;
}

// ---- Layout ----------------------------------------------------------------
struct Item {
    bool sprite = false;
    bool space = false;
    bool newline = false;
    uint32_t cp = 0;
    int tier = 0;
    bool bold = false;
    float scale = 1.f;  // output pixels per tier pixel
    float size = 0.f;
    float advance = 0;  // output pixels, kerning before it included
    // Already part of `advance`. Drawing adds it to `x` again because `x` marks the position
    // before kerning.
    float kern = 0;
    float x = 0;        // left of the pen, from the line start
    Color color;
    bool fromTag = false;
    // Sprite.
    std::string spriteName;
    Color spriteColor = Color::white();
    bool spriteTinted = false;
};
struct Line {
    std::vector<Item> items;
    float width = 0;
    float ascent = 0, descent = 0, height = 0;
};

// Only ever grows the line, so its tallest item decides and items may come in any order.
void LineMetrics(Line& l, float size, bool bold) {
    int tier = TierIndex(size);
    float sc = size / static_cast<float>(TierSize(tier));
    FontMetrics m = Metrics(bold, tier, size);
    l.ascent = std::max(l.ascent, m.ascent * sc);
    l.descent = std::max(l.descent, m.descent * sc);
    l.height = std::max(l.height, m.lineSkip * sc);
}

// Works in three steps: runs to a flat item list, items to lines, then heights and x positions per
// line. A maxWidth of 0 turns wrapping off. At least one line is returned, so empty text still has
// a height.
std::vector<Line> Layout(std::string_view text, const RichStyle& style, bool rich, float maxWidth) {
    std::vector<RichRun> runs;
    if (rich) runs = RichText::Parse(text, style);
    else {
        RichRun r;
        r.text = std::string(text);
        r.size = style.size;
        r.bold = style.bold;
        r.color = style.color;
        runs.push_back(std::move(r));
    }
    const bool haveFont = EnsureFonts();
    // A flat list of items with hard breaks.
    std::vector<Item> items;
    // Kept for a line that ends up with no items to take a height from.
    float lastSize = style.size;
    bool lastBold = style.bold;
    for (auto& run : runs) {
        lastSize = run.size;
        lastBold = run.bold;
        if (run.isSprite) {
            Item it;
            it.sprite = true;
            it.size = run.size;
            it.spriteName = Sprites::FrameName(run.spriteName, run.spriteIndex);
            it.spriteColor = run.spriteTinted ? run.spriteColor : Color::white();
            it.spriteTinted = run.spriteTinted;
            it.color = run.color;
            // Matches the drawing, where the picture is 0.95 of the size with 0.075 free on either
            // side. At size 20 that is 1.5 + 19 + 1.5 = 22.
            it.advance = run.size * 1.1f;
            items.push_back(std::move(it));
            continue;
        }
        int tier = TierIndex(run.size);
        float sc = run.size / static_cast<float>(TierSize(tier));
        // Kerning is not applied across runs, whose font or size may differ.
        uint32_t prev = 0;
        for (size_t i = 0; i < run.text.size();) {
            uint32_t cp = NextCodepoint(run.text, i);
            Item it;
            it.cp = cp;
            it.tier = tier;
            it.bold = run.bold;
            it.scale = sc;
            it.size = run.size;
            it.color = run.color;
            it.fromTag = run.colorFromTag;
            if (cp == '\n') {
                it.newline = true;
                items.push_back(it);
                prev = 0;
                continue;
            }
            it.space = (cp == ' ');
            if (haveFont) {
                it.kern = Kerning(run.bold, tier, prev, cp) * sc;
                it.advance = GetGlyph(cp, tier, 0, run.bold).advance * sc + it.kern;
            } else {
                // An estimate for machines without the font: ten characters at size 20 measure
                // 110.
                it.advance = run.size * 0.55f;
            }
            prev = cp;
            items.push_back(std::move(it));
        }
    }
    // Break into lines.
    std::vector<Line> lines(1);
    int lastSpace = -1;  // index in the current line's items
    // Sets each item's x and leaves trailing spaces out of the width, so they do not shift centred
    // or right-aligned lines. Advances of 10, 10 and a space of 5 give width 20.
    auto finishWidth = [](Line& l) {
        float w = 0, trimmed = 0;
        for (auto& it : l.items) {
            it.x = w;
            w += it.advance;
            if (!it.space) trimmed = w;
        }
        l.width = trimmed;
    };
    float pen = 0;
    for (auto& it : items) {
        Line& cur = lines.back();
        if (it.newline) {
            // The break itself gives the line a height, so a blank line takes up room. The item is
            // not stored, so drawing never meets a newline.
            LineMetrics(cur, it.size, it.bold);
            lines.emplace_back();
            lastSpace = -1;
            pen = 0;
            continue;
        }
        // Spaces may hang over the edge, and a word with no space before it on the line overflows
        // rather than being split.
        if (maxWidth > 0 && !it.space && pen + it.advance > maxWidth && lastSpace >= 0) {
            // Move the word after the last space to a new line.
            Line next;
            // With letters 10 wide, a space of 5 and maxWidth 40, "aa bb" breaks at the second b
            // (35 + 10). The first b moves to the new line, "aa" stays, the space is dropped, and
            // the pen restarts at 10.
            next.items.assign(cur.items.begin() + lastSpace + 1, cur.items.end());
            cur.items.resize(static_cast<size_t>(lastSpace));
            lines.push_back(std::move(next));
            lastSpace = -1;
            pen = 0;
            for (auto& m : lines.back().items) pen += m.advance;
        }
        // Fetched again because the push_back above may have moved the lines and left `cur`
        // dangling.
        Line& target = lines.back();
        if (it.space) lastSpace = static_cast<int>(target.items.size());
        target.items.push_back(it);
        pen += it.advance;
    }
    for (auto& l : lines) {
        for (auto& it : l.items) {
            if (it.sprite) {
                l.ascent = std::max(l.ascent, it.size * 0.9f);
                l.height = std::max(l.height, it.size * 1.17f);
            } else {
                LineMetrics(l, it.size, it.bold);
            }
        }
        // Reached by empty text and by the line after a final newline, which take the size of the
        // last run.
        if (l.items.empty() && l.height == 0) LineMetrics(l, lastSize, lastBold);
        finishWidth(l);
    }
    return lines;
}

Vector2 Extent(const std::vector<Line>& lines) {
    float w = 0, h = 0;
    for (auto& l : lines) {
        w = std::max(w, l.width);
        h += l.height;
    }
    return {w, h};
}

// Counter-clockwise in y-up coordinates, so it has to be applied before FlipY.
Vector2 Rotate(Vector2 p, Vector2 c, float cs, float sn) {
    Vector2 d = p - c;
    return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
}
}  // namespace

// ---- GlyphAtlas --------------------------------------------------------------
struct GlyphAtlas::Page {
    // The full copy of the page in main memory; the texture is refreshed from it.
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    void* owner = nullptr;
    // The next free position on the current shelf. Starting at 1 leaves an empty pixel around
    // pictures, so linear filtering does not pick up a neighbour.
    int shelfX = 1, shelfY = 1, shelfH = 0;
    bool dirty = true;
};
constexpr int kPageSize = 1024;

GlyphAtlas::GlyphAtlas() = default;
// Textures belong to an SDL renderer, so this must run while that renderer still exists.
GlyphAtlas::~GlyphAtlas() {
    for (auto& p : m_Pages) {
        if (p->texture) SDL_DestroyTexture(p->texture);
        if (p->surface) SDL_FreeSurface(p->surface);
    }
}

// Packs pictures left to right on shelves and opens a new page when the last one is full. Slots
// are never moved or released, so coordinates handed out earlier stay valid.
GlyphAtlas::Slot GlyphAtlas::Place(uint32_t id, SDL_Surface* pic) {
    auto it = m_Slots.find(id);
    if (it != m_Slots.end()) return it->second;
    Slot slot;
    // A margin pixel on both sides limits pictures to 1022 px. The refusal is not stored, so the
    // check repeats on the next call.
    if (!pic || pic->w + 2 > kPageSize || pic->h + 2 > kPageSize) return slot;
    // The first try uses the newest page, the second a fresh one, where any picture that passed
    // the check above fits.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_Pages.empty() || attempt == 1) {
            auto p = std::make_unique<Page>();
            p->surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_RGBA32);
            if (!p->surface) return slot;
            SDL_FillRect(p->surface, nullptr, 0);
            m_Pages.push_back(std::move(p));
        }
        Page& p = *m_Pages.back();
        // At shelfX 1000 a 30 px picture would end past 1024, so the shelf moves down by the
        // tallest picture on it plus one.
        if (p.shelfX + pic->w + 1 > kPageSize) {  // next shelf
            p.shelfY += p.shelfH + 1;
            p.shelfX = 1;
            p.shelfH = 0;
        }
        if (p.shelfY + pic->h + 1 > kPageSize) continue;  // page full: open a new one
        SDL_Rect dst{p.shelfX, p.shelfY, pic->w, pic->h};
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(pic, nullptr, p.surface, &dst);
        p.shelfX += pic->w + 1;
        p.shelfH = std::max(p.shelfH, pic->h);
        p.dirty = true;
        slot.page = static_cast<int>(m_Pages.size()) - 1;
        slot.u0 = static_cast<float>(dst.x) / kPageSize;
        slot.v0 = static_cast<float>(dst.y) / kPageSize;
        slot.u1 = static_cast<float>(dst.x + dst.w) / kPageSize;
        slot.v1 = static_cast<float>(dst.y + dst.h) / kPageSize;
        m_Slots[id] = slot;
        return slot;
    }
    return slot;
}

SDL_Texture* GlyphAtlas::PageTexture(int page, void* sdlRenderer) {
    if (page < 0 || page >= pageCount()) return nullptr;
    Page& p = *m_Pages[static_cast<size_t>(page)];
    auto* r = static_cast<SDL_Renderer*>(sdlRenderer);
    if (!p.texture) {
        p.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
        if (!p.texture) return nullptr;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        // A new texture has undefined contents, even if the page was uploaded to an earlier one.
        p.dirty = true;
    }
    if (p.dirty) {
        // Sends the whole page, but only after Place has added something to it.
        SDL_UpdateTexture(p.texture, nullptr, p.surface->pixels, p.surface->pitch);
        p.dirty = false;
    }
    return p.texture;
}

// ---- TextRenderer --------------------------------------------------------------
bool TextRenderer::Available() { return EnsureFonts(); }

Vector2 TextRenderer::Measure(std::string_view text, float fontSize, bool bold, bool richText) {
    return Extent(Layout(text, RichStyle{fontSize, bold, Color::white()}, richText, 0.f));
}

Vector2 TextRenderer::MeasureWrapped(std::string_view text, float fontSize, bool bold, float maxWidth, bool richText) {
    return Extent(Layout(text, RichStyle{fontSize, bold, Color::white()}, richText, maxWidth));
}

int TextRenderer::RasterisedGlyphs() { return F().rasterised; }

// Pictures and fonts are released before their maps are cleared, as the maps hold bare pointers.
// Emptying them also leaves nothing for the static destructors to free twice.
void TextRenderer::Shutdown() {
    for (auto& [k, g] : GlyphStore())
        if (g.picture) SDL_FreeSurface(g.picture);
    GlyphStore().clear();
    Fonts& f = F();
    for (auto& m : f.open)
        for (auto& [k, font] : m)
            if (font) TTF_CloseFont(font);
    f.open[0].clear();
    f.open[1].clear();
    // Lets the next use search for the fonts again, so text works after a shutdown.
    f.initTried = false;
    f.ok = false;
}

void TextRenderer::Draw(GraphicsDevice& dev, const DrawCommand& cmd) {
    if (cmd.text.empty() || cmd.color.a <= 0.f) return;
    // Without fonts nothing is drawn, not even the sprites in the text.
    if (!EnsureFonts()) return;
    const float maxWidth = cmd.wordWrap ? cmd.rect.width : 0.f;
    std::vector<Line> lines = Layout(cmd.text, RichStyle{cmd.fontSize, cmd.bold, cmd.color}, cmd.richText, maxWidth);
    Vector2 ext = Extent(lines);

    // Vertical placement of the block (y up).
    int row = static_cast<int>(cmd.align) / 3;  // 0 upper, 1 middle, 2 lower
    // The alignment is a 3 by 3 grid read row by row: 5 is row 1, column 2, so middle right.
    int col = static_cast<int>(cmd.align) % 3;  // 0 left, 1 centre, 2 right
    // In a rect from y 0 to 100, a block 40 high starts at 100, 70 or 40 for upper, middle and
    // lower.
    float top = row == 0 ? cmd.rect.yMax() : row == 1 ? cmd.rect.center().y + ext.y * 0.5f : cmd.rect.y + ext.y;
    const Vector2 centre = cmd.rect.center();
    const float rad = cmd.rotation * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const bool rotated = cmd.rotation != 0.f;
    const float alpha = cmd.color.a;

    auto quad = [&](Vector2 tl, Vector2 br, RGBA8 c, float u0, float v0, float u1, float v1) {
        Vector2 p[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        if (rotated)
            for (auto& q : p) q = Rotate(q, centre, cs, sn);
        int base = dev.nextIndex();
        dev.Push(p[0].x, dev.FlipY(p[0].y), c, u0, v0);
        dev.Push(p[1].x, dev.FlipY(p[1].y), c, u1, v0);
        dev.Push(p[2].x, dev.FlipY(p[2].y), c, u1, v1);
        dev.Push(p[3].x, dev.FlipY(p[3].y), c, u0, v1);
        dev.Tri(base, base + 1, base + 2);
        dev.Tri(base, base + 2, base + 3);
    };

    const bool outlined = cmd.outlineWidth > 0.f && cmd.outlineColor.a > 0.f;
    // The outlines of the whole block go first; done letter by letter, an outline would cover the
    // edge of the letter before it.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        float lineTop = top;
        for (auto& line : lines) {
            float left = col == 0 ? cmd.rect.x : col == 1 ? centre.x - line.width * 0.5f : cmd.rect.xMax() - line.width;
            float baseline = lineTop - line.ascent;
            for (auto& it : line.items) {
                if (it.space) continue;
                if (it.sprite) {
                    if (pass == 0) continue;
                    float s = it.size * 0.95f;
                    SDL_Texture* tex = dev.SpriteTexture(it.spriteName, {s, s});
                    if (!tex) continue;
                    float x0 = left + it.x + it.size * 0.075f;
                    float y0 = baseline - it.size * 0.12f;  // sits a little below the baseline like a capital with a descent
                    Color c = it.spriteColor;
                    // Sprites keep their own tint but fade with the text.
                    c.a *= alpha;
                    dev.UseTexture(tex);
                    quad({x0, y0 + s}, {x0 + s, y0}, RGBA8::From(c), 0, 0, 1, 1);
                    continue;
                }
                int outlinePx = 0;
                // The outline is drawn in tier pixels and scaled with the glyph. Width 2 at scale
                // 2 needs 1; the minimum keeps a thin outline from vanishing.
                if (pass == 0) outlinePx = std::max(1, static_cast<int>(std::lround(cmd.outlineWidth / it.scale)));
                uint64_t key = GlyphKey(it.cp, it.tier, outlinePx, it.bold);
                auto& store = GlyphStore();
                auto git = store.find(key);
                Glyph* g;
                if (git == store.end()) {
                    Glyph ng;
                    // Mostly met by outlined variants, since layout has already made the plain
                    // entries. Their advance stays 0; positions come from the item.
                    ng.id = g_NextGlyphId++;
                    g = &store.emplace(key, ng).first->second;
                } else {
                    g = &git->second;
                }
                if (!g->pictured) MakePicture(*g, it.cp, it.tier, outlinePx, it.bold);
                if (!g->picture) continue;
                GlyphAtlas::Slot slot = dev.glyphs().Place(g->id, g->picture);
                if (slot.page < 0) continue;
                SDL_Texture* tex = dev.glyphs().PageTexture(slot.page, dev.sdl());
                if (!tex) continue;
                dev.UseTexture(tex);
                FontMetrics fm = Metrics(it.bold, it.tier, it.size);
                // Uses the glyph's own ascent, not the line's, so different sizes share one
                // baseline.
                float fontTop = baseline + fm.ascent * it.scale;
                float x0 = left + it.x + it.kern + static_cast<float>(g->offX) * it.scale;
                float y0 = fontTop - static_cast<float>(g->offY) * it.scale;
                float w = static_cast<float>(g->picture->w) * it.scale, h = static_cast<float>(g->picture->h) * it.scale;
                // A tag's colour keeps the command's fading; otherwise the command colour stands as is.
                Color c = pass == 0 ? cmd.outlineColor : it.color;
                // Untagged text already carries the command's alpha through its style; multiplying
                // again would turn 0.5 into 0.25.
                if (pass == 0 || it.fromTag) c.a *= alpha;
                quad({x0, y0}, {x0 + w, y0 - h}, RGBA8::From(c), slot.u0, slot.v0, slot.u1, slot.v1);
            }
            lineTop -= line.height;
        }
    }
}
