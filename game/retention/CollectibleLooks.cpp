/*
 * Draws each collectible look from simple shapes and registers it as a named sprite. SpriteFor is
 * the way in: it builds the name, and only when no sprite has that name does it call Draw and
 * register the result. Draw paints in layers, later shapes covering earlier ones, so the order of
 * lines inside a case is part of the picture. The gallery asks for its sprites through the same
 * call, so it shows exactly what the game uses.
 */
#include "game/retention/CollectibleLooks.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Sprites.h"
#include "engine/render/VectorDrawing.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"

namespace {
using P = VectorPath;
constexpr Color kOutline = Color::Hex(0x2B1D14);

// The stroke comes after the fill so that the outline lies on top of the colour's edge. Shapes
// need to leave room for it: a radius of 46 about the centre stops 4 units short of the box.
void Outlined(VectorDrawing& d, const VectorPath& path, Color fill, float width = 4.f) {
    d.Fill(path, fill);
    d.Stroke(path, kOutline, width);
}

// Each look in a 100 x 100 box, y up, centred, with a dark outline so it
// reads over any theme.
VectorDrawing Draw(CollectibleTypes type) {
    VectorDrawing d(100.f, 100.f);
    const Vector2 c(50.f, 50.f);
    switch (type) {
        case CollectibleTypes::Sun:
            // The inner radius of the rays is 30 and the disc's is 25, which leaves a ring of the
            // darker yellow between them.
            Outlined(d, P().Star(c, 46.f, 30.f, 12), Color::Hex(0xFFB703));
            Outlined(d, P().Circle(c, 25.f), Color::Hex(0xFFE066));
            break;
        case CollectibleTypes::Candy:
            // The wrapper ends reach x = 30 and x = 70, while the disc spans 26 to 74. Drawn
            // afterwards, it hides their tips.
            Outlined(d, P().Polygon({{6, 30}, {30, 50}, {6, 70}}), Color::Hex(0xFF5D8F));
            Outlined(d, P().Polygon({{94, 30}, {70, 50}, {94, 70}}), Color::Hex(0xFF5D8F));
            Outlined(d, P().Circle(c, 24.f), Color::Hex(0xFF8FB1));
            // With y up, 200 to 340 degrees is the lower part of the circle.
            d.Stroke(P().Arc(c, 13.f, 200.f, 340.f), Color::white(), 5.f);
            break;
        case CollectibleTypes::Star:
            Outlined(d, P().Star(c, 46.f, 20.f, 5), Color::Hex(0xFFD23F));
            break;
        case CollectibleTypes::Cake:
            // The base ends at y = 46 and the icing starts at 44; the overlap leaves no gap
            // between them.
            Outlined(d, P().RoundedRect(Rect(14, 12, 72, 34), 6.f), Color::Hex(0xC68642));
            Outlined(d, P().RoundedRect(Rect(14, 44, 72, 22), 6.f), Color::Hex(0xFFF1F5));
            Outlined(d, P().Circle({50, 76}, 9.f), Color::Hex(0xE63946));
            break;
        case CollectibleTypes::Cupcake:
            Outlined(d, P().Polygon({{22, 50}, {78, 50}, {68, 8}, {32, 8}}), Color::Hex(0x8ECAE6));
            // The topping spans y 40 to 80 and so covers the cup's upper edge at 50.
            Outlined(d, P().Ellipse({50, 60}, {32, 20}), Color::Hex(0xFFAFCC));
            Outlined(d, P().Circle({50, 82}, 8.f), Color::Hex(0xE63946));
            break;
        case CollectibleTypes::IceCream:
            Outlined(d, P().Polygon({{28, 58}, {72, 58}, {50, 4}}), Color::Hex(0xE9C46A));
            // The scoop reaches down to y = 42, over the cone's flat top at 58.
            Outlined(d, P().Circle({50, 66}, 24.f), Color::Hex(0xB8F2E6));
            Outlined(d, P().Circle({50, 88}, 8.f), Color::Hex(0xFF5D8F));
            break;
        case CollectibleTypes::Gingerbread:
            // Body, arms and head are outlined one after another, so the arms cross over the body
            // and the head covers its top. The white dots must come last.
            Outlined(d, P().RoundedRect(Rect(26, 8, 48, 56), 18.f), Color::Hex(0xB5651D));
            Outlined(d, P().RoundedRect(Rect(6, 38, 88, 16), 8.f), Color::Hex(0xB5651D));
            Outlined(d, P().Circle({50, 74}, 18.f), Color::Hex(0xB5651D));
            d.Fill(P().Circle({43, 78}, 3.f), Color::white());
            d.Fill(P().Circle({57, 78}, 3.f), Color::white());
            d.Fill(P().Circle({50, 40}, 4.f), Color::white());
            d.Fill(P().Circle({50, 26}, 4.f), Color::white());
            break;
        // The braces are needed: without them the later case labels would jump past the
        // initialised locals, which C++ does not allow.
        case CollectibleTypes::Beachball: {
            d.Fill(P().Circle(c, 44.f), Color::white());
            // The wedges are drawn to radius 60, beyond the ball's 44, and the clip trims them to
            // its round edge.
            d.PushClip(P().Circle(c, 44.f));
            const Color stripes[3] = {Color::Hex(0xE63946), Color::Hex(0x3A86FF), Color::Hex(0xFFBE0B)};
            for (int i = 0; i < 3; ++i) {
                // The wedges cover 0 to 60, 120 to 180 and 240 to 300 degrees; the white disc
                // shows through between them.
                const float a0 = static_cast<float>(i) * 120.f, a1 = a0 + 60.f;
                d.Fill(P().MoveTo(c).Arc(c, 60.f, a0, a1).Close(), stripes[i]);
            }
            // The clip has to end before the outline, or the part of the stroke outside radius 44
            // would be cut off.
            d.PopClip();
            d.Stroke(P().Circle(c, 44.f), kOutline, 4.f);
            d.Fill(P().Circle(c, 8.f), Color::white());
            break;
        }
        case CollectibleTypes::Bell:
            // The two curves mirror each other about x = 50 (74 against 26, 80 against 20), so a
            // control point moved on one side needs its twin moved too.
            Outlined(d, P().MoveTo({14, 22}).LineTo({86, 22}).CubicTo({74, 40}, {80, 84}, {50, 86}).CubicTo({20, 84}, {26, 40}, {14, 22}).Close(),
                     Color::Hex(0xFFC300));
            Outlined(d, P().Circle({50, 14}, 9.f), Color::Hex(0xE09F00));
            Outlined(d, P().Circle({50, 91}, 5.f), Color::Hex(0xE09F00), 3.f);
            break;
        case CollectibleTypes::Diamond:
            Outlined(d, P().Polygon({{50, 6}, {92, 62}, {74, 86}, {26, 86}, {8, 62}}), Color::Hex(0x7FDBFF));
            // The facet lines reuse the outline's corners, so they have to change together with
            // the polygon above.
            d.Stroke(P().MoveTo({8, 62}).LineTo({92, 62}), kOutline, 3.f);
            d.Stroke(P().MoveTo({50, 6}).LineTo({36, 62}).LineTo({50, 86}).LineTo({64, 62}).Close(), kOutline, 3.f);
            break;
        case CollectibleTypes::Donut:
            d.Fill(P().Circle(c, 44.f), Color::Hex(0xD4A373));
            d.Fill(P().Star(c, 40.f, 34.f, 14), Color::Hex(0xFF70A6));
            // The hole is cut after dough and icing so that it goes through both, and before the
            // strokes so that its own rim survives.
            d.Erase(P().Circle(c, 15.f));
            d.Stroke(P().Circle(c, 44.f), kOutline, 4.f);
            d.Stroke(P().Circle(c, 15.f), kOutline, 4.f);
            break;
        case CollectibleTypes::Gift:
            Outlined(d, P().RoundedRect(Rect(12, 8, 76, 58), 6.f), Color::Hex(0x8338EC));
            Outlined(d, P().RoundedRect(Rect(6, 62, 88, 16), 5.f), Color::Hex(0x9D4EDD));
            // The ribbon runs from y = 8 to 78, the full height of box and lid together, and is
            // drawn after both.
            d.Fill(P().Rectangle(Rect(44, 8, 12, 70)), Color::Hex(0xFFBE0B));
            Outlined(d, P().Ellipse({38, 86}, {12, 8}), Color::Hex(0xFFBE0B), 3.f);
            Outlined(d, P().Ellipse({62, 86}, {12, 8}), Color::Hex(0xFFBE0B), 3.f);
            break;
        case CollectibleTypes::Honey:
            Outlined(d, P().RegularPolygon(c, 44.f, 6, 0.f), Color::Hex(0xF4A300));
            Outlined(d, P().RegularPolygon(c, 24.f, 6, 0.f), Color::Hex(0xFFD166), 3.f);
            break;
        case CollectibleTypes::Pizza:
            Outlined(d, P().Polygon({{50, 6}, {90, 80}, {10, 80}}), Color::Hex(0xFFD166));
            // The crust spans y 76 to 90 and covers the slice's straight edge at 80.
            Outlined(d, P().RoundedRect(Rect(6, 76, 88, 14), 7.f), Color::Hex(0xC68642));
            d.Fill(P().Circle({50, 56}, 7.f), Color::Hex(0xD62828));
            d.Fill(P().Circle({36, 34}, 6.f), Color::Hex(0xD62828));
            d.Fill(P().Circle({62, 34}, 6.f), Color::Hex(0xD62828));
            break;
        case CollectibleTypes::Watermelon:
            // Both arcs are lower halves about the same centre; radii 46 and 38 leave a rind 8
            // units wide.
            Outlined(d, P().MoveTo({4, 70}).Arc({50, 70}, 46.f, 180.f, 360.f).Close(), Color::Hex(0x2A9D8F));
            d.Fill(P().MoveTo({12, 70}).Arc({50, 70}, 38.f, 180.f, 360.f).Close(), Color::Hex(0xFF4D6D));
            for (float x : {32.f, 50.f, 68.f}) d.Fill(P().Ellipse({x, 54}, {3.f, 5.f}), kOutline);
            break;
    }
    return d;
}
}  // namespace

std::string CollectibleLooks::SpriteFor(CollectibleTypes type) {
    const std::string name = std::string("collectible_") + CollectibleTypeName(type);
    // The name is the key, so a look is drawn once however often it is asked for.
    if (!Sprites::Has(name)) Sprites::RegisterVector(name, Draw(type), {128.f, 128.f});
    return name;
}

void CollectibleLooks::RegisterGallery() {
    GalleryRegistry::Register("CollectibleLooks", {{"", [](std::string&) {
                                                       ::Canvas* canvas = UIBuilder::Canvas("CollectibleLooks", SortingOrders::Debug);
                                                       UIBuilder::Image(canvas, {.name = "Back", .style = "Backdrop", .stretch = true});
                                                       // Fifteen looks in three columns make five rows: 3 x
                                                       // 220 + 2 x 40 = 740 wide and 5 x 220 + 4 x 40 =
                                                       // 1260 high, which fits the given size.
                                                       GridContainer* grid = UIBuilder::Grid(canvas->transform(), {.columns = 3, .hSeparation = 40,
                                                                                                                  .vSeparation = 40, .size = {780, 1400}});
                                                       // Casting the index relies on the enum running from
                                                       // 0 without gaps.
                                                       for (int i = 0; i < kCollectibleTypeCount; ++i) {
                                                           Image* look = UIBuilder::Image(grid, {.name = CollectibleTypeName(static_cast<CollectibleTypes>(i)),
                                                                                                 .sprite = SpriteFor(static_cast<CollectibleTypes>(i)),
                                                                                                 .size = {220, 220}});
                                                           UIBuilder::SetLayout(look->rectTransform(), {.minimumSize = {220, 220}});
                                                       }
                                                       Engine::RunHeadless(2);
                                                       return true;
                                                   }}});
}
