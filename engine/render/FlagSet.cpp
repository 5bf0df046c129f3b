/*
 * Paints country flags as vector drawings and registers them as sprites. Painters() holds one
 * table of codes and painting functions, and Register, Codes and Draw all walk it, so adding an
 * entry there is enough to make a flag available everywhere. Each painter layers shapes from back
 * to front, which makes the order of its calls part of the picture. Lookups lower-case the code
 * they are given, so codes in the table must be lower case.
 */
#include "engine/render/FlagSet.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "engine/render/Sprites.h"

namespace {
// Every flag is drawn in a 150 x 100 box, y up.
constexpr float W = 150.f, H = 100.f;

Color Hex(uint32_t rgb) { return Color::Hex(rgb); }

// The point x, y is the lower-left corner, since y runs up; a stripe of height h at the top edge
// therefore starts at H - h.
void Band(VectorDrawing& d, float x, float y, float w, float h, Color c) { d.Fill(VectorPath().Rectangle({x, y, w, h}), c); }

// Equal horizontal bands, the first at the top. Each band reaches to the
// bottom under the ones after it, so a seam mixes only its two neighbours.
void Horizontal(VectorDrawing& d, std::initializer_list<uint32_t> colours) {
    float h = H / static_cast<float>(colours.size()), top = H;
    uint32_t last = 0;
    // Needed because `last` starts out equal to black: without it a flag whose first band is
    // 0x000000, such as "de", would lose that band.
    bool first = true;
    for (uint32_t c : colours) {
        // A colour equal to the one before is skipped, as the earlier band already reaches the
        // bottom. "es" uses this for a double-height middle: bands are drawn with tops at 100, 75
        // and 25, leaving stripes of 25, 50 and 25.
        if (first || c != last) Band(d, 0, 0, W, top, Hex(c));
        first = false;
        last = c;
        // Moves down for skipped colours too, so that the next band still lands in its own slot.
        top -= h;
    }
}

// Equal vertical bands, the first at the hoist (left), stacked the same way.
void Vertical(VectorDrawing& d, std::initializer_list<uint32_t> colours) {
    float w = W / static_cast<float>(colours.size()), x = 0;
    uint32_t last = 0;
    bool first = true;
    for (uint32_t c : colours) {
        // Each band runs on to the right edge and the next covers the rest: three colours give
        // widths of 150, 100 and 50, starting at x = 0, 50 and 100.
        if (first || c != last) Band(d, x, 0, W - x, H, Hex(c));
        first = false;
        last = c;
        x += w;
    }
}

// A cross whose upright sits towards the hoist, centred on x = `cx`.
void NordicCross(VectorDrawing& d, float cx, float thickness, Color c) {
    // With cx = 56 and thickness 20 the upright covers x 46 to 66 and the bar y 40 to 60. For an
    // edged cross, callers draw the wider one first and the narrower one over it.
    Band(d, cx - thickness * 0.5f, 0, thickness, H, c);
    Band(d, 0, H * 0.5f - thickness * 0.5f, W, thickness, c);
}

// Two separate corner-to-corner lines; the second MoveTo keeps a stroke from joining them along
// the side of the box.
VectorPath Diagonals() {
    return VectorPath().MoveTo({0, 0}).LineTo({W, H}).MoveTo({0, H}).LineTo({W, 0});
}

using Painter = std::function<void(VectorDrawing&)>;

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// order of entries is also the order of Codes() and of registration.
const std::vector<std::pair<std::string, Painter>>& Painters() {
    static const std::vector<std::pair<std::string, Painter>> list = {
        {"us",
         [](VectorDrawing& d) {
             float h = H / 13.f;
             Band(d, 0, 0, W, H, Hex(0xFFFFFF));
             // Only the even stripes are painted, 7 red ones over the white ground, so red is both
             // the top stripe and the bottom one.
             for (int i = 0; i < 13; i += 2) Band(d, 0, H - h * static_cast<float>(i + 1), W, h, Hex(0xB22234));
             float ch = h * 7.f, cw = W * 0.4f;
             Band(d, 0, H - ch, cw, ch, Hex(0x3C3B6E));
             // Nine rows alternate 6 and 5 stars, 5 * 6 + 4 * 5 = 50. With cw = 60, even rows sit
             // at x = 5, 15 .. 55 and odd rows at 10, 20 .. 50, halfway between; rows are a tenth
             // of the canton's height apart.
             for (int row = 0; row < 9; ++row) {
                 int n = row % 2 == 0 ? 6 : 5;
                 for (int k = 0; k < n; ++k) {
                     float x = cw * (static_cast<float>(k) + (row % 2 == 0 ? 0.5f : 1.f)) / 6.f;
                     float y = H - ch * (static_cast<float>(row) + 1.f) / 10.f;
                     d.Fill(VectorPath().Star({x, y}, 2.6f, 1.1f), Hex(0xFFFFFF));
                 }
             }
         }},
        {"gb",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0x012169));
             // The thick diagonals with their square caps reach past the corners of the box, so
             // they are clipped to it.
             d.PushClip(VectorPath().Rectangle({0, 0, W, H}));
             d.Stroke(Diagonals(), Hex(0xFFFFFF), 20, LineCap::Square);
             d.Stroke(Diagonals(), Hex(0xC8102E), 7, LineCap::Square);
             d.PopClip();
             // Drawn after the diagonals to cover their crossing. Red 20 over white 33 leaves a
             // white edge of 6.5 on each side.
             NordicCross(d, W * 0.5f, 33, Hex(0xFFFFFF));
             NordicCross(d, W * 0.5f, 20, Hex(0xC8102E));
         }},
        {"fr", [](VectorDrawing& d) { Vertical(d, {0x0055A4, 0xFFFFFF, 0xEF4135}); }},
        {"de", [](VectorDrawing& d) { Horizontal(d, {0x000000, 0xDD0000, 0xFFCE00}); }},
        {"it", [](VectorDrawing& d) { Vertical(d, {0x009246, 0xFFFFFF, 0xCE2B37}); }},
        {"es", [](VectorDrawing& d) { Horizontal(d, {0xAA151B, 0xF1BF00, 0xF1BF00, 0xAA151B}); }},
        {"nl", [](VectorDrawing& d) { Horizontal(d, {0xAE1C28, 0xFFFFFF, 0x21468B}); }},
        {"be", [](VectorDrawing& d) { Vertical(d, {0x000000, 0xFDDA24, 0xEF3340}); }},
        {"se",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0x006AA7));
             NordicCross(d, 56, 20, Hex(0xFECC02));
         }},
        {"no",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0xBA0C2F));
             NordicCross(d, 56, 26, Hex(0xFFFFFF));
             NordicCross(d, 56, 13, Hex(0x00205B));
         }},
        {"dk",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0xC8102E));
             NordicCross(d, 56, 16, Hex(0xFFFFFF));
         }},
        {"fi",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0xFFFFFF));
             NordicCross(d, 56, 26, Hex(0x002F6C));
         }},
        {"ch",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0xDA291C));
             Band(d, W * 0.5f - 30, H * 0.5f - 10, 60, 20, Hex(0xFFFFFF));
             Band(d, W * 0.5f - 10, H * 0.5f - 30, 20, 60, Hex(0xFFFFFF));
         }},
        {"at", [](VectorDrawing& d) { Horizontal(d, {0xC8102E, 0xFFFFFF, 0xC8102E}); }},
        {"pl", [](VectorDrawing& d) { Horizontal(d, {0xFFFFFF, 0xDC143C}); }},
        {"ie", [](VectorDrawing& d) { Vertical(d, {0x169B62, 0xFFFFFF, 0xFF883E}); }},
        {"jp",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0xFFFFFF));
             d.Fill(VectorPath().Circle({W * 0.5f, H * 0.5f}, 30), Hex(0xBC002D));
         }},
        {"br",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0x009C3B));
             d.Fill(VectorPath().Polygon({{12, 50}, {75, 90}, {138, 50}, {75, 10}}), Hex(0xFFDF00));
             // Kept in a variable because the same outline is both filled and used as the clip for
             // the white stripe.
             VectorPath disc = VectorPath().Circle({75, 50}, 25);
             d.Fill(disc, Hex(0x002776));
             d.PushClip(disc);
             // The arc's centre lies below the box and its top reaches y = -12 + 62 = 50. It
             // extends beyond the disc on both sides, and the clip trims it to the disc's edge.
             d.Stroke(VectorPath().Arc({68, -12}, 62, 30, 150), Hex(0xFFFFFF), 5, LineCap::Butt);
             d.PopClip();
         }},
        {"in",
         [](VectorDrawing& d) {
             // The three bands fill the whole box, so no background is needed first.
             Horizontal(d, {0xFF9933, 0xFFFFFF, 0x138808});
             d.Stroke(VectorPath().Circle({75, 50}, 12), Hex(0x000080), 3);
             d.Fill(VectorPath().Circle({75, 50}, 3.5f), Hex(0x000080));
         }},
        {"cn",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0xDE2910));
             d.Fill(VectorPath().Star({25, 75}, 15, 5.8f), Hex(0xFFDE00));
             const Vector2 small[4] = {{50, 90}, {60, 80}, {60, 65}, {50, 55}};
             for (Vector2 p : small) d.Fill(VectorPath().Star(p, 5, 1.9f), Hex(0xFFDE00));
         }},
        {"ua", [](VectorDrawing& d) { Horizontal(d, {0x0057B7, 0xFFD700}); }},
        {"tr",
         [](VectorDrawing& d) {
             Band(d, 0, 0, W, H, Hex(0xE30A17));
             VectorPath crescent = VectorPath().Circle({56, 50}, 25).Circle({62.5f, 50}, 20);
             d.Fill(crescent, Hex(0xFFFFFF), FillRule::EvenOdd);
             d.Fill(VectorPath().Star({88, 50}, 10, 4, 5, 180), Hex(0xFFFFFF));
         }},
        {"mx",
         [](VectorDrawing& d) {
             Vertical(d, {0x006847, 0xFFFFFF, 0xCE1126});
             // The larger circle must come first, or it would hide the smaller one. Both fit
             // inside the white band, which spans x 50 to 100.
             d.Fill(VectorPath().Circle({75, 50}, 13), Hex(0x8C5A2B));
             d.Fill(VectorPath().Circle({75, 50}, 8), Hex(0x5C8A3A));
         }},
        {"gr",
         [](VectorDrawing& d) {
             float h = H / 9.f;
             Band(d, 0, 0, W, H, Hex(0xFFFFFF));
             // Nine stripes, the even ones blue, so blue is at the top and the bottom.
             for (int i = 0; i < 9; i += 2) Band(d, 0, H - h * static_cast<float>(i + 1), W, h, Hex(0x0D5EAF));
             // The square canton is five stripes high and is painted blue over the stripes; the
             // two white bands then cross in its middle, each one stripe thick with two stripes of
             // blue on either side.
             Band(d, 0, H - 5 * h, 5 * h, 5 * h, Hex(0x0D5EAF));
             Band(d, 2 * h, H - 5 * h, h, 5 * h, Hex(0xFFFFFF));
             Band(d, 0, H - 3 * h, 5 * h, h, Hex(0xFFFFFF));
         }},
        {"id", [](VectorDrawing& d) { Horizontal(d, {0xCE1126, 0xFFFFFF}); }},
        {"ng", [](VectorDrawing& d) { Vertical(d, {0x008751, 0xFFFFFF, 0x008751}); }},
    };
    return list;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char may hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

void FlagSet::Register() {
    for (const auto& [code, paint] : Painters()) {
        VectorDrawing d(W, H);
        paint(d);
        // The "flag_" prefix must match the one in SpriteName, or the names it returns would not
        // be found. 72 x 48 keeps the 3:2 shape of the drawing box.
        Sprites::RegisterVector("flag_" + code, d, {72, 48});
    }
}

const std::vector<std::string>& FlagSet::Codes() {
    // The codes are copied out of the table once, on the first call, so later calls cost nothing
    // and the reference stays valid.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> c;
        for (const auto& [code, paint] : Painters()) c.push_back(code);
        return c;
    }();
    return codes;
}

// Ignores case, so "FR" and "fr" both match; an empty code matches nothing.
bool FlagSet::Has(std::string_view code) {
    std::string c = Lower(code);
    const auto& all = Codes();
    return std::find(all.begin(), all.end(), c) != all.end();
}

// An unknown code gives an empty string rather than a name that was never registered.
std::string FlagSet::SpriteName(std::string_view code) { return Has(code) ? "flag_" + Lower(code) : std::string(); }

// Paints a fresh copy on each call and does not depend on Register. An unknown code returns the
// 150 x 100 drawing with nothing painted on it.
VectorDrawing FlagSet::Draw(std::string_view code) {
    VectorDrawing d(W, H);
    std::string c = Lower(code);
    for (const auto& [k, paint] : Painters())
        if (k == c) paint(d);
    return d;
}
