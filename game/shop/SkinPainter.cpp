/*
 * Draws a skin's look as vector art, registers it as a sprite and can lay the catalogue out on one
 * sheet. Draw takes the paths for a shape from ShapeOf, then paints outline, fill, pattern and
 * light in a fixed order on a 100 by 100 area whose y axis points up. SpriteFor keeps the look
 * last drawn under each sprite name and draws again only when it has to. RegisterAll and
 * BuildSheet both go through SpriteFor, so the sheet works whether or not the sprites were
 * registered beforehand.
 */
#include "game/shop/SkinPainter.h"

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"

namespace {
// Visible outline width in drawing units. Draw strokes at twice this, since the inner half of a
// stroke centred on the edge is covered by the fill.
constexpr float kOutline = 4.f;

Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A rounded bar from a to b, turning counter-clockwise like every other piece
// of an outline, so the non-zero rule joins the pieces into one shape.
void Capsule(VectorPath& p, Vector2 a, Vector2 b, float r) {
    Vector2 d = b - a;
    float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // A half circle round the far end, then one round the near end. For a (45, 48) and b (45, 88)
    // the angle is 90, so the first arc runs from 0 to 180 degrees over the tip and the second
    // from 180 to 360 under the base.
    p.Arc(b, r, angle - 90.f, angle + 90.f);
    p.Arc(a, r, angle + 90.f, angle + 270.f);
    p.Close();
}

// A shape's paths together with the hints that tell Draw which finishing touches to add.
struct Outline {
    VectorPath body;          // filled, patterned and outlined
    VectorPath behind;        // drawn first as a thick line: a mug's handle, a bucket's bail
    // Width without the outline, which Draw adds on both sides.
    float behindWidth = 0.f;
    bool cupMouth = false;    // a darker ellipse at the top edge
    // Read only when cupMouth is set.
    Vector2 mouthCentre, mouthRadii;
    bool sphere = false;      // a ball: a round highlight
};

// Coordinates leave room for the outline, which reaches 4 units beyond the body: the circle spans
// 8 to 92, and 4 to 96 once outlined.
Outline ShapeOf(SkinShape shape) {
    Outline o;
    VectorPath& p = o.body;
    switch (shape) {
        case SkinShape::Circle:
            p.Circle({50, 50}, 42);
            o.sphere = true;
            break;
        case SkinShape::Hexagon:
            p.RegularPolygon({50, 50}, 44, 6, 90);
            o.sphere = true;
            break;
        case SkinShape::Star:
            p.Star({50, 47}, 46, 21);
            break;
        case SkinShape::Heart:
            // Starts at the bottom tip, climbs the right lobe to the notch at (50, 76) and comes
            // back down the left one, whose points mirror the right about x = 50.
            p.MoveTo({50, 12})
                .CubicTo({72, 30}, {94, 46}, {92, 66})
                .CubicTo({90, 84}, {68, 94}, {50, 76})
                .CubicTo({32, 94}, {10, 84}, {8, 66})
                .CubicTo({6, 46}, {28, 30}, {50, 12})
                .Close();
            break;
        case SkinShape::Diamond:
            p.Polygon({{50, 8}, {90, 60}, {72, 82}, {28, 82}, {10, 60}});
            break;
        case SkinShape::Tumbler:
            // The top edge runs from 22 to 78, so the mouth's horizontal radius of 28 is half of
            // it and the ellipse meets both corners. The other cups' mouths are fitted to their
            // rims in a similar way.
            p.Polygon({{30, 12}, {70, 12}, {78, 86}, {22, 86}});
            o.cupMouth = true;
            o.mouthCentre = {50, 86};
            o.mouthRadii = {28, 6};
            break;
        case SkinShape::Mug:
            p.RoundedRect({16, 12, 56, 74}, 8);
            // The right half of an ellipse centred on the mug's right wall, x = 16 + 56 = 72, so
            // both ends of the handle meet the body.
            o.behind.Arc({72, 50}, {16, 20}, -90, 90);
            o.behindWidth = 10;
            o.cupMouth = true;
            o.mouthCentre = {44, 86};
            o.mouthRadii = {28, 6};
            break;
        case SkinShape::Bucket:
            p.Polygon({{24, 12}, {76, 12}, {90, 74}, {10, 74}});
            // The upper half of an ellipse whose ends, x = 10 and x = 90, are the corners of the
            // rim.
            o.behind.Arc({50, 74}, {40, 20}, 0, 180);
            o.behindWidth = 4;
            o.cupMouth = true;
            o.mouthCentre = {50, 74};
            o.mouthRadii = {40, 7};
            break;
        case SkinShape::Goblet:
            // The bowl is the lower half of an ellipse and reaches down to y = 48. The stem spans
            // 18 to 50 and the foot's top is at 21, so the pieces overlap and are outlined as one
            // shape.
            p.MoveTo({16, 88}).Arc({50, 88}, {34, 40}, 180, 360).Close();
            p.Rectangle({45, 18, 10, 32});
            p.Ellipse({50, 15}, {22, 6});
            o.cupMouth = true;
            o.mouthCentre = {50, 88};
            o.mouthRadii = {34, 5};
            break;
        case SkinShape::Beaker:
            p.RoundedRect({26, 10, 48, 80}, 6);
            // The spout shares the beaker's left edge at x = 26 and juts out to x = 14. Its points
            // run counter-clockwise like the other pieces.
            p.Polygon({{26, 80}, {26, 90}, {14, 94}});
            o.cupMouth = true;
            o.mouthCentre = {50, 88};
            o.mouthRadii = {24, 4};
            break;
        case SkinShape::Hand:
            // The palm's top is at y = 58 and the fingers start at 46 to 48, inside it, so no
            // outline is drawn across their roots.
            p.RoundedRect({26, 10, 50, 48}, 16);
            // Fingers 3 units apart, so the outline shows between them.
            Capsule(p, {33, 46}, {32, 78}, 4.5f);
            Capsule(p, {45, 48}, {45, 88}, 4.5f);
            Capsule(p, {57, 48}, {58, 86}, 4.5f);
            Capsule(p, {69, 46}, {70, 74}, 4.5f);
            Capsule(p, {32, 28}, {12, 52}, 6.5f);
            break;
        case SkinShape::Glove:
            p.RoundedRect({24, 20, 54, 42}, 14);
            Capsule(p, {32, 50}, {31, 78}, 5.8f);
            Capsule(p, {46, 52}, {46, 88}, 5.8f);
            Capsule(p, {60, 52}, {61, 84}, 5.8f);
            Capsule(p, {73, 48}, {75, 72}, 5.f);
            Capsule(p, {30, 34}, {12, 54}, 8.f);
            p.RoundedRect({26, 6, 50, 18}, 4);  // the cuff
            break;
        case SkinShape::Mitten:
            // The corner radius is half the width of 50, which makes the ends full half circles;
            // the cuff, up to y = 26, overlaps the lower one.
            p.RoundedRect({26, 22, 50, 66}, 25);
            Capsule(p, {32, 38}, {14, 60}, 9.f);
            p.RoundedRect({24, 6, 54, 20}, 5);  // the cuff
            break;
        case SkinShape::Robot:
            p.Rectangle({28, 10, 46, 42});
            // Palm, lower segments and upper segments stand 2 units apart vertically. The outlines
            // reach 4 units out, so these gaps fill with the edge colour.
            for (float x : {30.f, 43.f, 56.f}) {
                p.Rectangle({x, 54, 10, 16});
                p.Rectangle({x, 72, 10, 16});
            }
            p.Rectangle({66, 54, 8, 22});
            p.Rectangle({12, 36, 14, 10});
            p.Rectangle({12, 48, 10, 12});
            break;
        case SkinShape::Paw:
            p.Ellipse({50, 34}, {26, 22});
            p.Ellipse({20, 62}, {10, 13});
            p.Ellipse({38, 80}, {10, 13});
            p.Ellipse({62, 80}, {10, 13});
            p.Ellipse({80, 62}, {10, 13});
            break;
    }
    return o;
}

// Paints over the whole drawing area and in places past it, relying on the clip that Draw sets to
// keep the pattern inside the shape.
void DrawPattern(VectorDrawing& d, SkinPattern pattern, const Color& c) {
    switch (pattern) {
        case SkinPattern::Solid:
        // Nothing to add: Draw's base fill already covers both, the gradient included.
        case SkinPattern::Gradient: break;
        case SkinPattern::Stripes:
            // Five bands, starting at y = 14, 32, 50, 68 and 86, with 10 units of primary between
            // them.
            for (float y = 14; y < 100; y += 18) d.Fill(VectorPath().Rectangle({0, y, 100, 8}), c);
            break;
        case SkinPattern::Dots:
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 7; ++col) {
                    // Odd rows shift by 8, half the column spacing of 16, so the dots are
                    // staggered: row 0 starts at x = 8, row 1 at x = 16.
                    float x = 8.f + 16.f * static_cast<float>(col) + (row % 2 == 0 ? 0.f : 8.f), y = 6.f + 15.f * static_cast<float>(row);
                    d.Fill(VectorPath().Circle({x, y}, 4.5f), c);
                }
            break;
        case SkinPattern::Swirl: {
            VectorPath spiral;
            for (int i = 0; i <= 160; ++i) {
                // Two full turns while the radius grows from 3 to 47. Halfway, at i = 80, the
                // angle is one turn and the radius 25, which gives the point (75, 50).
                float t = static_cast<float>(i) / 160.f, a = t * 4.f * Mathf::PI, r = 3.f + 44.f * t;
                spiral.LineTo({50.f + r * std::cos(a), 50.f + r * std::sin(a)});
            }
            d.Stroke(spiral, c, 8);
            break;
        }
        // The even-odd rule leaves the inner circle unfilled, so the primary colour shows through
        // inside a band 12 units wide.
        case SkinPattern::Ring: d.Fill(VectorPath().Circle({50, 50}, 28).Circle({50, 50}, 16), c, FillRule::EvenOdd); break;
        case SkinPattern::Split: d.Fill(VectorPath().Rectangle({50, 0, 50, 100}), c); break;
        case SkinPattern::Checker:
            // Squares whose row and column add up to an odd number are painted, 12 of the 25; the
            // bottom left one stays primary.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 5; ++col)
                    if ((row + col) % 2 == 1) d.Fill(VectorPath().Rectangle({static_cast<float>(col) * 20.f, static_cast<float>(row) * 20.f, 20, 20}), c);
            break;
    }
}

// Decides whether a sprite is redrawn, so a field added to SkinLook must be compared here too, or
// a change to it would keep the old picture.
bool SameLook(const SkinLook& a, const SkinLook& b) {
    return a.Shape == b.Shape && a.Pattern == b.Pattern && a.Primary == b.Primary && a.Secondary == b.Secondary;
}

// Sprite name to the look last drawn under it. Being a function-local static, it is created on
// first use, whatever the order of static initialisation.
std::map<std::string, SkinLook>& Registered() {
    static std::map<std::string, SkinLook> r;
    return r;
}
}  // namespace

VectorDrawing SkinPainter::Draw(const SkinLook& look) {
    VectorDrawing d(100, 100);
    Outline o = ShapeOf(look.Shape);
    // A solid skin shows its secondary colour nowhere else, so the edge takes it. The other
    // patterns use the secondary inside, and their edge is a darker primary.
    const Color edge = look.Pattern == SkinPattern::Solid ? look.Secondary : Darker(look.Primary, 0.6f);
    if (!o.behind.empty()) {
        // Two strokes make an outlined line: a mug's handle is 18 wide in the edge colour, then 10
        // in the primary, leaving 4 on each side. Painted before the body, so the body hides
        // whatever reaches behind it.
        d.Stroke(o.behind, edge, o.behindWidth + kOutline * 2.f);
        d.Stroke(o.behind, look.Primary, o.behindWidth);
    }
    // The outline goes under the fill, so a shape made of pieces (fingers on a
    // palm) is outlined only where its union ends.
    d.Stroke(o.body, edge, kOutline * 2.f);
    if (look.Pattern == SkinPattern::Gradient)
        d.Fill(o.body, VectorPaint::Linear({50, 92}, look.Primary, {50, 8}, look.Secondary));
    else
        d.Fill(o.body, look.Primary);
    // Pattern and light are cut to the body until PopClip. The mouth has to wait until after that:
    // it is centred at or near the rim, and its upper part would be cut away.
    d.PushClip(o.body);
    DrawPattern(d, look.Pattern, look.Secondary);
    if (o.sphere) {
        d.Fill(VectorPath().Ellipse({36, 66}, {18, 12}), Color(1, 1, 1, 0.35f));
        d.Fill(VectorPath().Circle({50, 50}, 42).Circle({54, 46}, 40), Color(0, 0, 0, 0.18f), FillRule::EvenOdd);
    } else {
        // Shapes without the round highlight get a white sheen instead, fading from 22% at the
        // left edge to nothing at x = 60.
        d.Fill(VectorPath().Rectangle({0, 0, 100, 100}), VectorPaint::Linear({0, 0}, Color(1, 1, 1, 0.22f), {60, 0}, Color(1, 1, 1, 0.f)));
    }
    d.PopClip();
    if (o.cupMouth) {
        VectorPath mouth = VectorPath().Ellipse(o.mouthCentre, o.mouthRadii);
        d.Fill(mouth, Darker(look.Primary, 0.55f));
        d.Stroke(mouth, edge, kOutline * 0.75f);
    }
    return d;
}

std::string SkinPainter::SpriteName(const Item& item) { return "skin_" + item.ID; }

std::string SkinPainter::SpriteFor(const Item& item) {
    std::string name = SpriteName(item);
    auto it = Registered().find(name);
    // Redraws when the name is new, when a reloaded catalogue gives the same ID another look, or
    // when Sprites no longer holds a vector under the name although this map still lists it.
    if (it == Registered().end() || !SameLook(it->second, item.Look) || !Sprites::IsVector(name)) {
        Sprites::RegisterVector(name, Draw(item.Look), {128, 128});
        Registered()[name] = item.Look;
    }
    return name;
}

// Walks the skins themselves and not the configurations, so a skin that no list mentions gets its
// sprite too.
void SkinPainter::RegisterAll(const ShopCatalogue::Data& data) {
    for (const auto& skin : data.Skins) SpriteFor(*skin);
}

Canvas* SkinPainter::BuildSheet(const std::string& canvasName, int sortingOrder) {
    // Holding this pointer keeps the items alive while the sheet is laid out. Without a catalogue
    // the function returns before creating any UI.
    auto data = ShopCatalogue::Current();
    if (!data) {
        Debug::LogError("Skin sheet: no skin catalogue is loaded");
        return nullptr;
    }
    const Color ground = Color::Hex(0x1B1D2A), tile = Color::Hex(0x3A3F58), label = Color::Hex(0xD8DCEB);
    ::Canvas* canvas = UIBuilder::Canvas(canvasName, sortingOrder);
    Transform* root = canvas->transform();
    UIBuilder::Image(root, "Ground", ground)->rectTransform()->Stretch();
    ::Text* title = UIBuilder::Text(root, "Title", "<b>Skins</b>", 56, {1000, 80});
    title->color = label;
    title->rectTransform()->Place({0.5f, 1.f}, {0, -50}, {1000, 80});

    const int perRow = 8;
    // Eight cells of 132 after the left margin of 12 end at 1068, within the groups' width of
    // 1080.
    const float cellW = 132, cellH = 150, left = 12;
    // Distance down from the top of the sheet; it grows as rows are added and is negated when
    // placing, because UI offsets point up.
    float y = 100;
    for (const ShopConfiguration& config : data->Configurations) {
        ::Text* head = UIBuilder::Text(root, config.Name, "<b>" + config.Name + "</b>", 38, {1000, 50});
        head->color = label;
        head->alignment = TextAlign::MiddleLeft;
        head->rectTransform()->Place({0.f, 1.f}, {left + 8, -y}, {1000, 50}, {0.f, 1.f});
        y += 52;
        for (ItemType kind : {ItemType::Ball, ItemType::Cup, ItemType::Hand}) {
            const auto* list = config.ListOf(kind);
            if (!list) continue;
            RectTransform* group = UIBuilder::Element(root, config.Name + "_" + ItemTypeName(kind), {1060, 1});
            // The group sits at the top left corner with no offset, so its cells can use the
            // sheet's own coordinates.
            group->Place({0.f, 1.f}, {0, 0}, {1080, 1}, {0.f, 1.f});
            for (size_t i = 0; i < list->size(); ++i) {
                // Starts a new row at i = 8, 16 and so on; the test for i > 0 avoids an empty row
                // before the first.
                if (i > 0 && i % perRow == 0) y += cellH;
                const Item& item = *(*list)[i];
                float x = left + cellW * static_cast<float>(i % perRow);
                RectTransform* cell = UIBuilder::Element(group->transform(), item.ID, {cellW - 8, cellH - 8});
                cell->Place({0.f, 1.f}, {x + 4, -(y + 4)}, {cellW - 8, cellH - 8}, {0.f, 1.f});
                UIBuilder::Image(cell->transform(), "Tile", tile)->rectTransform()->Stretch();
                UIBuilder::Image(cell->transform(), "Skin", Color::white(), {104, 104}, SpriteFor(item))
                    ->rectTransform()
                    ->Place({0.5f, 1.f}, {0, -56}, {104, 104});
                // Drops the part up to the first underscore: "ball_classic" becomes "classic".
                // Without an underscore, find returns npos, adding 1 wraps to 0, and the whole ID
                // is kept.
                std::string shortName = item.ID.substr(item.ID.find('_') + 1);
                ::Text* name = UIBuilder::Text(cell->transform(), "Name", shortName, 24, {cellW - 12, 32});
                name->color = label;
                name->autoSize = true;
                name->rectTransform()->Place({0.5f, 0.f}, {0, 18}, {cellW - 12, 32});
            }
            // Steps past the last row, which the wrap in the loop does not count: 10 skins take
            // 150 + 156 = 306 units. An empty list still takes up one row.
            y += cellH + 6;
        }
        y += 10;
    }
    return canvas;
}

void SkinPainter::RegisterGallery() {
    // The sheet is built when the entry's callback runs, not at registration, so the catalogue may
    // be loaded in between; a null canvas is turned into the error text.
    GalleryRegistry::Register("Skins", {{"", [](std::string& error) {
                                             if (BuildSheet()) return true;
                                             error = "no skin catalogue is loaded";
                                             return false;
                                         }}});
}
