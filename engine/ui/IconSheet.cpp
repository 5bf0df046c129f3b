/*
 * Builds one static screen that shows the icon and flag sets. Build adds a title and two grids of
 * tiles, icons then flags, placed by hand from the canvas's top-left corner; the flag grid starts
 * below the last icon row, so more icons push it down. RegisterGallery wraps Build in a function
 * for the gallery.
 */
#include "engine/ui/IconSheet.h"

#include "engine/render/FlagSet.h"
#include "engine/render/IconSet.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"

namespace {
const Color kGround = Color::Hex(0x1B1D2A);
const Color kTile = Color::Hex(0x2E3247);
const Color kLabel = Color::Hex(0xD8DCEB);
}  // namespace

Canvas* IconSheet::Build(const std::string& canvasName, int sortingOrder) {
    ::Canvas* canvas = UIBuilder::Canvas(canvasName, sortingOrder);
    Transform* root = canvas->transform();
    UIBuilder::Image(root, "Ground", kGround)->rectTransform()->Stretch();
    ::Text* title = UIBuilder::Text(root, "Title", "<b>Icons</b>", 56, {1000, 90});
    title->color = kLabel;
    title->rectTransform()->Place({0.5f, 1.f}, {0, -60}, {1000, 90});

    // Icons: four columns of tiles, each the icon large and small with its name.
    const auto& icons = IconSet::Names();
    const float cellW = 262, cellH = 176, left = 16, top = 120;
    // Each name must have at least five characters: the label below drops the first five, and
    // substr throws on a shorter string.
    for (size_t i = 0; i < icons.size(); ++i) {
        // y is measured upwards from the canvas's top edge, so lower rows are more negative. i / 4
        // divides as integers before the cast: icon 5 is in column 1, row 1, at x = 278, y = -296.
        float x = left + cellW * static_cast<float>(i % 4), y = -(top + cellH * static_cast<float>(i / 4));
        RectTransform* cell = UIBuilder::Element(root, icons[i], {cellW - 12, cellH - 12});
        // The inset of 6 on each side leaves a gap of 12 between tiles; the top-left pivot makes
        // this the position of the tile's corner.
        cell->Place({0.f, 1.f}, {x + 6, y - 6}, {cellW - 12, cellH - 12}, {0.f, 1.f});
        UIBuilder::Image(cell->transform(), "Tile", kTile)->rectTransform()->Stretch();
        UIBuilder::Image(cell->transform(), "Large", Color::white(), {96, 96}, icons[i])->rectTransform()->Place({0.5f, 1.f}, {-40, -60}, {96, 96});
        UIBuilder::Image(cell->transform(), "Small", Color::white(), {48, 48}, icons[i])->rectTransform()->Place({0.5f, 1.f}, {60, -60}, {48, 48});
        ::Text* name = UIBuilder::Text(cell->transform(), "Name", icons[i].substr(5), 26, {cellW - 16, 40});
        name->color = kLabel;
        name->autoSize = true;
        name->rectTransform()->Place({0.5f, 0.f}, {0, 26}, {cellW - 16, 40});
    }

    // Flags: six columns, each at the size a leaderboard row shows it, with its code.
    const auto& codes = FlagSet::Codes();
    // Adding 3 before dividing counts a partly filled row as a whole one: nine icons take three
    // rows, so flags start at 120 + 528 + 16 = 664.
    const float flagTop = top + cellH * static_cast<float>((icons.size() + 3) / 4) + 16, fw = 174, fh = 118;
    for (size_t i = 0; i < codes.size(); ++i) {
        float x = left + fw * static_cast<float>(i % 6), y = -(flagTop + fh * static_cast<float>(i / 6));
        RectTransform* cell = UIBuilder::Element(root, "flag_" + codes[i], {fw - 10, fh - 10});
        cell->Place({0.f, 1.f}, {x + 5, y - 5}, {fw - 10, fh - 10}, {0.f, 1.f});
        UIBuilder::Image(cell->transform(), "Tile", kTile)->rectTransform()->Stretch();
        UIBuilder::Image(cell->transform(), "Flag", Color::white(), {96, 64}, "flag_" + codes[i])->rectTransform()->Place({0.f, 0.5f}, {58, 0}, {96, 64});
        ::Text* name = UIBuilder::Text(cell->transform(), "Code", codes[i], 30, {50, 40});
        name->color = kLabel;
        name->rectTransform()->Place({1.f, 0.5f}, {-32, 0}, {50, 40});
    }
    return canvas;
}

void IconSheet::RegisterGallery() {
    // Registering builds nothing yet; the function calls Build with its default canvas name and
    // sorting order.
    GalleryRegistry::Register("Icons", {{"", [](std::string& error) {
                                             if (Build()) return true;
                                             error = "the icon sheet could not be built";
                                             return false;
                                         }}});
}
