/*
 * Builds a canvas that shows one tree of sample containers in two phone shapes. Build makes the
 * canvas and the two scaled phone images, and BuildSheet fills each with a margin, a column, a
 * title and the captioned sections. Section calls a function that makes the sample container and
 * then gives that container a background; Chip supplies the coloured blocks inside.
 * RegisterGallery only stores a function that calls Build, so nothing is built until that function
 * runs.
 */
#include "engine/ui/ContainerSheet.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"

namespace {
const Color kGround = Color::Hex(0x1B1D2A);
const Color kFrame = Color::Hex(0x2E3247);
const Color kLabel = Color::Hex(0xD8DCEB);
// Chip takes its index modulo 6, the number of entries here, so adding or removing a colour means
// changing that 6 too. Index 19 gives entry 1.
const Color kChips[] = {Color::Hex(0xE76F51), Color::Hex(0xF4A261), Color::Hex(0xE9C46A), Color::Hex(0x2A9D8F),
                        Color::Hex(0x8AB17D), Color::Hex(0x6D8BD6)};

// A coloured block with its name on it, `min` canvas units at least.
RectTransform* Chip(Transform* parent, const std::string& label, int colour, Vector2 min, const UIBuilder::LayoutDef& layout) {
    Image* img = UIBuilder::Image(parent, label, kChips[colour % 6], {1, 1});
    img->cornerRadius = 12;
    // Works on a copy, so `min` replaces whatever minimum size the caller's layout carries and the
    // caller's value stays as it was.
    UIBuilder::LayoutDef l = layout;
    l.minimumSize = min;
    UIBuilder::SetLayout(img->rectTransform(), l);
    Text* t = UIBuilder::Text(img->transform(), "Label", label, 30);
    t->color = Color::Hex(0x1B1D2A);
    t->autoSize = true;
    t->rectTransform()->Stretch();
    return img->rectTransform();
}

// A section: its caption, then a framed container made by `make`.
template <class Make>
void Section(Transform* column, const std::string& caption, Make make) {
    Text* t = UIBuilder::Text(column, "Caption", caption, 34);
    t->color = kLabel;
    t->alignment = TextAlign::MiddleLeft;
    // `make` must return the transform of the container it built under the column, since the
    // background goes on that object.
    Transform* frame = make(column);
    // The image is a component on the container's own object. As a separate child it would be laid
    // out among the samples.
    Image* bg = frame->gameObject()->AddComponent<Image>();
    bg->color = kFrame;
    bg->cornerRadius = 16;
}
}  // namespace

namespace {
// The sheet's tree, filling `phone`.
void BuildSheet(Transform* phone, const std::string& heading) {
    using F = SizeFlags;
    MarginContainer* margin = UIBuilder::Margin(phone, {.margins = Margins::All(36)});
    BoxContainer* column = UIBuilder::VBox(margin->transform(), {.name = "Column", .separation = 14});
    Text* title = UIBuilder::Text(column->transform(), "Title", heading, 56);
    title->color = kLabel;
    UIBuilder::SetLayout(title->rectTransform(), {.horizontal = F::ShrinkCenter});

    // All four chips ask for the same 260 by 56, so the differences between them come from the
    // horizontal flag alone. Names and flags are matched by index.
    Section(column->transform(), "VBox: Fill, ShrinkBegin, ShrinkCenter, ShrinkEnd", [&](Transform* p) {
        BoxContainer* b = UIBuilder::VBox(p, {.name = "FlagsAcross", .separation = 8});
        const char* names[] = {"Fill", "ShrinkBegin", "ShrinkCenter", "ShrinkEnd"};
        const F flags[] = {F::Fill, F::ShrinkBegin, F::ShrinkCenter, F::ShrinkEnd};
        for (int i = 0; i < 4; ++i) Chip(b->transform(), names[i], i, {260, 56}, {.horizontal = flags[i]});
        return b->transform();
    });
    Section(column->transform(), "HBox: Expand 1 and 2, shrink to top, centre, bottom", [&](Transform* p) {
        // The minimum height of 150 leaves at least 90 units around the 60-high chips; without
        // that spare height the three vertical flags would look alike.
        BoxContainer* b = UIBuilder::HBox(p, {.name = "Expand", .separation = 8, .minimumSize = {0, 150}});
        Chip(b->transform(), "x1", 0, {60, 0}, {.horizontal = F::Fill | F::Expand, .stretchRatio = 1});
        Chip(b->transform(), "x2", 1, {60, 0}, {.horizontal = F::Fill | F::Expand, .stretchRatio = 2});
        Chip(b->transform(), "Top", 2, {120, 60}, {.vertical = F::ShrinkBegin});
        Chip(b->transform(), "Mid", 3, {120, 60}, {.vertical = F::ShrinkCenter});
        Chip(b->transform(), "Low", 4, {120, 60}, {.vertical = F::ShrinkEnd});
        return b->transform();
    });
    Section(column->transform(), "HBox alignment: Begin, Center, End", [&](Transform* p) {
        BoxContainer* rows = UIBuilder::VBox(p, {.name = "Alignments", .separation = 8});
        const BoxAlignment aligns[] = {BoxAlignment::Begin, BoxAlignment::Center, BoxAlignment::End};
        const char* names[] = {"Begin", "Center", "End"};
        for (int a = 0; a < 3; ++a) {
            BoxContainer* row = UIBuilder::HBox(rows->transform(), {.name = names[a], .separation = 8, .alignment = aligns[a]});
            // No chip expands, so spare width is left for the alignment to show. Only the first
            // chip has a label; the three need 150 + 60 + 60 plus two gaps of 8, 286 units in all.
            for (int i = 0; i < 3; ++i) Chip(row->transform(), i == 0 ? names[a] : "", a + i, {i == 0 ? 150.f : 60.f, 50}, {});
        }
        return rows->transform();
    });
    Section(column->transform(), "Grid, 4 columns, the second expands", [&](Transform* p) {
        GridContainer* g = UIBuilder::Grid(p, {.columns = 4, .hSeparation = 8, .vSeparation = 8});
        // Minimum widths cycle through 90, 110 and 130, so the columns measure 110, 130, 130 and
        // 110. Expand on chip 2 alone is enough to make its whole column, chip 6 included, take
        // the spare width.
        for (int i = 0; i < 8; ++i)
            Chip(g->transform(), std::to_string(i + 1), i, {90 + 20.f * (i % 3), 50},
                 {.horizontal = i == 1 ? F::Fill | F::Expand : F::Fill});
        return g->transform();
    });
    Section(column->transform(), "Margin 24 and Center", [&](Transform* p) {
        BoxContainer* row = UIBuilder::HBox(p, {.name = "MarginAndCenter", .separation = 8, .minimumSize = {0, 130}});
        MarginContainer* m = UIBuilder::Margin(row->transform(), {.margins = Margins::All(24),
                                                                  .horizontal = F::Fill | F::Expand});
        Chip(m->transform(), "Margin", 0, {0, 0}, {});
        CenterContainer* c = UIBuilder::Center(row->transform(), {.horizontal = F::Fill | F::Expand});
        // The centre container keeps this chip at 200 by 60 however wide the row makes it; at a
        // row height of 130 that leaves 35 units above and below.
        Chip(c->transform(), "Center", 3, {200, 60}, {});
        return row->transform();
    });
    Section(column->transform(), "Scroll: 20 rows, scrolled by 150", [&](Transform* p) {
        ScrollContainer* s = UIBuilder::Scroll(p, {.name = "Scroll"});
        BoxContainer* list = UIBuilder::VBox(s->transform(), {.name = "Rows", .separation = 8});
        // The rows need at least 20 * 64 + 19 * 8 = 1432 units of height.
        for (int i = 0; i < 20; ++i) Chip(list->transform(), "Row " + std::to_string(i + 1), i, {0, 64}, {});
        // A row with its gap takes 72 units at its minimum, so 150 is two rows and 6 units more.
        s->SetScroll({0, 150});
        return s->transform();
    });
}
}  // namespace

Canvas* ContainerSheet::Build(const std::string& canvasName, int sortingOrder) {
    ::Canvas* canvas = UIBuilder::Canvas(canvasName, sortingOrder);
    UIBuilder::Image(canvas->transform(), "Ground", kGround)->rectTransform()->Stretch();
    // The same tree on two phone shapes side by side, each drawn at a share
    // of the canvas's width: 9:16 and 9:20.
    const Vector2 shapes[] = {{1080, 1920}, {1080, 2400}};
    const char* names[] = {"Phone 9:16", "Phone 9:20"};
    const float width = 500.f, gap = 26.f;
    for (int i = 0; i < 2; ++i) {
        Image* phone = UIBuilder::Image(canvas->transform(), names[i], Color::Hex(0x23263A), shapes[i]);
        phone->cornerRadius = 48;
        // The horizontal offsets are -263 and 263. At a drawn width of 500 the inner edges lie at
        // -13 and 13, which leaves the gap of 26 between the phones.
        phone->rectTransform()->Place({0.5f, 1.f}, {(i == 0 ? -1.f : 1.f) * (width + gap) * 0.5f, -gap}, shapes[i], {0.5f, 1.f});
        // The tree is laid out in the shape's full 1080 units and only drawn smaller: the scale is
        // about 0.463, giving roughly 500 by 889 and 500 by 1111.
        float k = width / shapes[i].x;
        phone->transform()->SetLocalScale({k, k, 1.f});
        BuildSheet(phone->transform(), std::string("<b>Containers</b> ") + (i == 0 ? "9:16" : "9:20"));
    }
    return canvas;
}

void ContainerSheet::RegisterGallery() {
    // The empty state name makes FileName return "Containers.png". A null canvas from Build is
    // reported through `error`.
    GalleryRegistry::Register("Containers", {{"", [](std::string& error) {
                                                  if (Build()) return true;
                                                  error = "the container sheet could not be built";
                                                  return false;
                                              }}});
}
