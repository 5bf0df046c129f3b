/*
 * Paints each icon in a 100 x 100 box with y running up, as fills, strokes and erasures applied in
 * the order they are issued. One static table pairs sprite names with painter functions. Register,
 * Names and Draw all walk that table, so an entry added there shows up in all three, and its
 * position sets the order of Names.
 */
#include "engine/render/IconSet.h"

#include <functional>
#include <utility>

#include "engine/render/Sprites.h"

namespace {
const Color kWhite = Color::white();
const Color kDetail(0.80f, 0.80f, 0.80f, 1.f);  // tinted, a shade darker than the body
constexpr Vector2 kC{50, 50};
constexpr float kNatural = 128.f;

// Joins the points in order and leaves the path unclosed. The first point also goes in through
// LineTo, with no MoveTo before it.
VectorPath Line(std::initializer_list<Vector2> pts) {
    VectorPath p;
    for (Vector2 q : pts) p.LineTo(q);
    return p;
}

VectorPath Speaker() {
    return VectorPath().Polygon({{12, 37}, {28, 37}, {48, 19}, {48, 81}, {28, 63}, {12, 63}});
}

VectorPath Phone() { return VectorPath().RoundedRect({32, 12, 36, 76}, 8); }

void DrawPhone(VectorDrawing& d) {
    d.Fill(Phone(), kWhite);
    // Cuts the screen out of the body, leaving a frame 6 wide at the sides, 12 below and 10 above.
    d.Erase(VectorPath().RoundedRect({38, 24, 24, 54}, 2));
    d.Fill(VectorPath().Circle({50, 18}, 3), kWhite);
}

void DrawStar(VectorDrawing& d, bool filled) {
    VectorPath star = VectorPath().Star({50, 48}, 44, 19.5f);
    if (filled) d.Fill(star, kWhite);
    // The stroke is centred on the outline, so it grows the filled star by about 3 units. The
    // empty star is the stroke alone, hence the greater width.
    d.Stroke(star, kWhite, filled ? 6.f : 9.f);
}

using Painter = std::function<void(VectorDrawing&)>;

// Built once, on the first call; later calls return the same list, so references to it stay valid.
const std::vector<std::pair<std::string, Painter>>& Painters() {
    static const std::vector<std::pair<std::string, Painter>> list = {
        {"icon_gear",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().Circle(kC, 32), kWhite);
             for (int i = 0; i < 8; ++i) {
                 // Turns one upright tooth about the centre in 45 degree steps. The tooth spans y
                 // 70 to 94 and the disc reaches 82, so half of it is buried in the disc and half
                 // sticks out. Each push needs its pop, or the turns would add up.
                 d.PushTransform(VectorAffine::Rotate(45.f * static_cast<float>(i), kC));
                 d.Fill(VectorPath().RoundedRect({41, 70, 18, 24}, 4), kWhite);
                 d.PopTransform();
             }
             // Comes last so that it cuts through everything painted so far; its radius of 14
             // stays clear of the teeth, which start 20 from the centre.
             d.Erase(VectorPath().Circle(kC, 14));
         }},
        {"icon_sound_on",
         [](VectorDrawing& d) {
             d.Fill(Speaker(), kWhite);
             d.Stroke(Speaker(), kWhite, 4);
             // Both waves are centred on the cone's right edge. With a width of 8 they cover radii
             // 12 to 20 and 28 to 36, leaving a gap of 8 between them.
             d.Stroke(VectorPath().Arc({48, 50}, 16, -48, 48), kWhite, 8);
             d.Stroke(VectorPath().Arc({48, 50}, 32, -50, 50), kWhite, 8);
         }},
        {"icon_sound_off",
         [](VectorDrawing& d) {
             d.Fill(Speaker(), kWhite);
             d.Stroke(Speaker(), kWhite, 4);
             // The two strokes cross at (75, 50), to the right of the cone.
             d.Stroke(Line({{62, 36}, {88, 64}}), kWhite, 9);
             d.Stroke(Line({{62, 64}, {88, 36}}), kWhite, 9);
         }},
        {"icon_vibration_on",
         [](VectorDrawing& d) {
             DrawPhone(d);
             d.Stroke(Line({{22, 28}, {14, 38}, {22, 50}, {14, 62}, {22, 72}}), kWhite, 6);
             // Mirror image of the left zigzag about x = 50: 22 becomes 78 and 14 becomes 86.
             d.Stroke(Line({{78, 28}, {86, 38}, {78, 50}, {86, 62}, {78, 72}}), kWhite, 6);
         }},
        {"icon_vibration_off",
         [](VectorDrawing& d) {
             DrawPhone(d);
             VectorPath slash = Line({{16, 10}, {84, 90}});
             // Clears a band 20 wide before the slash of 8 is drawn, leaving 6 units of clear
             // ground on each side. It has to follow the phone and precede the slash.
             d.EraseStroke(slash, 20);
             d.Stroke(slash, kWhite, 8);
         }},
        {"icon_close",
         [](VectorDrawing& d) {
             d.Stroke(Line({{22, 22}, {78, 78}}), kWhite, 16);
             d.Stroke(Line({{22, 78}, {78, 22}}), kWhite, 16);
         }},
        {"icon_play",
         [](VectorDrawing& d) {
             VectorPath tri = VectorPath().Polygon({{30, 18}, {82, 50}, {30, 82}});
             d.Fill(tri, kWhite);
             d.Stroke(tri, kWhite, 10);
         }},
        {"icon_video",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().RoundedRect({8, 26, 60, 48}, 9), kWhite);
             // Starts at x 72, and its stroke reaches back to 69.5, so a thin gap remains beside
             // the body, which ends at 68.
             VectorPath lens = VectorPath().Polygon({{72, 44}, {90, 30}, {90, 70}, {72, 56}});
             d.Fill(lens, kWhite);
             d.Stroke(lens, kWhite, 5);
             d.Fill(VectorPath().Circle({24, 61}, 5), kDetail);
         }},
        {"icon_lock",
         [](VectorDrawing& d) {
             // The arc of radius 17 joins the legs at x 33 and 67, passing over the top. The legs
             // end at y 48, inside the body whose top is at 54, so the square ends don't show.
             d.Stroke(VectorPath().MoveTo({33, 48}).LineTo({33, 66}).Arc({50, 66}, 17, 180, 0).LineTo({67, 48}), kWhite, 10, LineCap::Butt);
             d.Fill(VectorPath().RoundedRect({20, 8, 60, 46}, 9), kWhite);
             d.Erase(VectorPath().Circle({50, 35}, 7));
             // The slot reaches y 34 and the circle starts at 28, so the two cuts merge into one
             // keyhole.
             d.Erase(VectorPath().RoundedRect({46.5f, 18, 7, 16}, 2));
         }},
        {"icon_hand",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().RoundedRect({27, 8, 50, 50}, 16), kWhite);
             const float xs[4] = {33, 45.5f, 58, 70.5f}, tops[4] = {80, 90, 88, 76};
             // Fingers 10.5 wide stand 12.5 apart, leaving gaps of 2. They start at y 44, inside
             // the palm, whose top is at 58.
             for (int i = 0; i < 4; ++i) d.Stroke(Line({{xs[i], 44}, {xs[i], tops[i]}}), kWhite, 10.5f);
             d.Stroke(Line({{32, 30}, {13, 54}}), kWhite, 12);
         }},
        {"icon_gift",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().Rectangle({16, 8, 68, 46}), kWhite);
             d.Fill(VectorPath().RoundedRect({10, 56, 80, 18}, 3), kWhite);
             // The ribbon spans y 8 to 74, over both box and lid, so it must be painted after
             // them; it also bridges the gap of 2 between them.
             d.Fill(VectorPath().Rectangle({44, 8, 12, 66}), kDetail);
             d.Stroke(VectorPath().Ellipse({38, 83}, {11, 8}), kWhite, 6);
             d.Stroke(VectorPath().Ellipse({62, 83}, {11, 8}), kWhite, 6);
         }},
        {"icon_star", [](VectorDrawing& d) { DrawStar(d, true); }},
        {"icon_star_empty", [](VectorDrawing& d) { DrawStar(d, false); }},
        {"icon_coin",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().Circle(kC, 45), kWhite);
             // Painted over the white disc, leaving a rim 11 wide; the star then goes on top.
             d.Fill(VectorPath().Circle(kC, 34), kDetail);
             VectorPath star = VectorPath().Star(kC, 19, 8.5f);
             d.Fill(star, kWhite);
             d.Stroke(star, kWhite, 3);
         }},
        {"icon_crown",
         [](VectorDrawing& d) {
             VectorPath crown = VectorPath().Polygon({{16, 26}, {84, 26}, {90, 70}, {68, 50}, {50, 78}, {32, 50}, {10, 70}});
             d.Fill(crown, kWhite);
             d.Stroke(crown, kWhite, 6);
             for (Vector2 p : {Vector2{10, 74}, Vector2{50, 83}, Vector2{90, 74}}) d.Fill(VectorPath().Circle(p, 7), kWhite);
             // The band's top is at 21 and the crown's stroked lower edge at 23, which leaves a
             // narrow gap.
             d.Fill(VectorPath().RoundedRect({16, 10, 68, 11}, 3), kWhite);
             for (Vector2 p : {Vector2{34, 36}, Vector2{50, 36}, Vector2{66, 36}}) d.Fill(VectorPath().Circle(p, 4.5f), kDetail);
         }},
        {"icon_arrow_left", [](VectorDrawing& d) { d.Stroke(Line({{64, 16}, {32, 50}, {64, 84}}), kWhite, 16); }},
        {"icon_arrow_right", [](VectorDrawing& d) { d.Stroke(Line({{36, 16}, {68, 50}, {36, 84}}), kWhite, 16); }},
        {"icon_check", [](VectorDrawing& d) { d.Stroke(Line({{16, 52}, {40, 26}, {84, 74}}), kWhite, 16); }},
        {"icon_info",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().Circle(kC, 46), kWhite);
             // The dot and stem are holes, so the background shows through them.
             d.Erase(VectorPath().Circle({50, 73}, 7.5f));
             d.Erase(VectorPath().RoundedRect({43, 18, 14, 42}, 4));
         }},
        {"icon_shop",
         [](VectorDrawing& d) {
             // The handle's legs end at y 58, below the bag's top edge at 62, so they join the
             // bag; the two holes erased later sit right under them.
             d.Stroke(VectorPath().MoveTo({35, 58}).LineTo({35, 70}).Arc({50, 70}, 15, 180, 0).LineTo({65, 58}), kWhite, 8);
             VectorPath bag = VectorPath().Polygon({{18, 62}, {82, 62}, {86, 10}, {14, 10}});
             d.Fill(bag, kWhite);
             d.Stroke(bag, kWhite, 6);
             d.Erase(VectorPath().Circle({35, 50}, 4.5f));
             d.Erase(VectorPath().Circle({65, 50}, 4.5f));
         }},
        {"icon_calendar",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().RoundedRect({10, 8, 80, 76}, 10), kWhite);
             d.Erase(VectorPath().RoundedRect({18, 16, 64, 46}, 3));
             // Cells of 16 at steps of 19 and 20 fill the erased page with a margin of 5. Row 1 is
             // the upper one, so the single white cell is at the top left.
             for (int row = 0; row < 2; ++row)
                 for (int col = 0; col < 3; ++col)
                     d.Fill(VectorPath().RoundedRect({23.f + 19.f * static_cast<float>(col), 21.f + 20.f * static_cast<float>(row), 16, 16}, 2),
                            row == 1 && col == 0 ? kWhite : kDetail);
             for (float x : {32.f, 68.f}) {
                 // Clears 4 units on each side of the ring before it is drawn, to separate it from
                 // the white header.
                 d.EraseStroke(Line({{x, 78}, {x, 92}}), 16);
                 d.Stroke(Line({{x, 76}, {x, 92}}), kWhite, 8);
             }
         }},
        {"icon_clock",
         [](VectorDrawing& d) {
             d.Fill(VectorPath().Circle(kC, 46), kWhite);
             d.Erase(VectorPath().Circle(kC, 36));
             // The ring's inside is erased first, so this translucent face lies on clear ground
             // instead of blending with white. Its radius of 31 leaves a gap of 5 to the ring.
             d.Fill(VectorPath().Circle(kC, 31), kDetail.WithAlpha(0.35f));
             d.Stroke(Line({{50, 50}, {50, 76}}), kWhite, 8);
             d.Stroke(Line({{50, 50}, {68, 40}}), kWhite, 8);
         }},
    };
    return list;
}
}  // namespace

void IconSet::Register() {
    for (const auto& [name, paint] : Painters()) {
        // Each painter gets a fresh drawing, so no shapes or transforms carry over from one icon
        // to the next.
        VectorDrawing d(100, 100);
        paint(d);
        Sprites::RegisterVector(name, d, {kNatural, kNatural});
    }
}

const std::vector<std::string>& IconSet::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, paint] : Painters()) n.push_back(name);
        return n;
    }();
    return names;
}

// The name must match exactly, case included. An unknown name leaves the 100 x 100 drawing blank.
VectorDrawing IconSet::Draw(const std::string& spriteName) {
    VectorDrawing d(100, 100);
    for (const auto& [name, paint] : Painters())
        if (name == spriteName) paint(d);
    return d;
}
