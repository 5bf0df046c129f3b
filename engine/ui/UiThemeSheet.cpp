/*
 * Lays out one card per resolvable type of a theme in a grid, and registers that sheet as a
 * gallery picture. Build first derives columns, rows and a height scale from the type count and
 * the sheet's height, then walks the types in order, placing a swatch, a sample text or both, and
 * a caption on each card. Swatches and samples are given the type's name as their style; the style
 * resolved here only decides which pieces to make and the sample's inset.
 */
#include "engine/ui/UiThemeSheet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"

namespace UiThemeSheet {

namespace {
constexpr int kRows = 7;
constexpr float kWidth = 930.f, kRowHeight = 250.f, kSwatchHeight = 150.f, kTop = 60.f, kBottom = 30.f;
}  // namespace

RectTransform* Build(Transform* parent, const UiTheme& theme, const Options& options) {
    RectTransform* sheet = UIBuilder::Element(parent, "ThemeSheet");
    sheet->Stretch();
    UIBuilder::Image(sheet, UIBuilder::ImageDef{.name = "Background", .style = options.backgroundType, .color = Color::Hex(0x181B26),
                                     .raycastTarget = false, .stretch = true});
    // Seven rows fit the reference screen's height: three cards to a row, more
    // when the theme has more types; rows shrink further on a shorter sheet.
    const int count = static_cast<int>(theme.types().size());
    // Rounded up so seven rows hold every type: 20 types give 3 columns and 7 rows, 22 give 4
    // columns and 6 rows.
    const int columns = std::max(3, (count + kRows - 1) / kRows);
    const float columnWidth = kWidth / static_cast<float>(columns), swatchWidth = columnWidth - 30.f;
    const int rows = std::max(1, (count + columns - 1) / columns);
    // A sheet whose rect has no height yet is planned at 1920.
    const float height = sheet->rect().height > 0.f ? sheet->rect().height : 1920.f;
    // Seven rows need 1750 units, so a 1920 sheet stays at scale 1, while a 1000 one gets 910 /
    // 1750 = 0.52. The lower limit keeps rows at least 75 units high, even if they then run past
    // the bottom.
    const float k = std::clamp((height - kTop - kBottom) / (kRowHeight * static_cast<float>(rows)), 0.3f, 1.f);
    const float rowStep = kRowHeight * k, swatch = kSwatchHeight * k;
    int index = 0;
    for (const UiTheme::Type& type : theme.types()) {
        UiStyle style;
        // Skipped before the index advances, so a type that fails to resolve leaves no gap in the
        // grid.
        if (!theme.Resolve(type.name, style)) continue;
        const int column = index % columns, row = index / columns;
        ++index;
        RectTransform* card = UIBuilder::Element(sheet->transform(), type.name, {columnWidth, rowStep});
        // Offset of the card's centre from the sheet's middle: three columns of 310 land at -310,
        // 0 and 310.
        const float x = (static_cast<float>(column) + 0.5f - static_cast<float>(columns) * 0.5f) * columnWidth;
        card->Place({0.5f, 1.f}, {x, -kTop - rowStep * static_cast<float>(row)}, {columnWidth, rowStep}, {0.5f, 1.f});

        auto sprite = options.sprites.find(type.name);
        const bool filled = style.hasGradient() || style.IsSet(UiStyleField::FillColor);
        // A type with a sprite gets a square swatch and no sample text.
        if (sprite != options.sprites.end()) {
            UIBuilder::Image(card, UIBuilder::ImageDef{.name = "Swatch", .sprite = sprite->second, .style = type.name,
                                            .size = {swatch, swatch}, .raycastTarget = false,
                                            .anchor = {0.5f, 1.f}, .pivot = {0.5f, 1.f}});
        } else {
            if (filled)
                UIBuilder::Image(card, UIBuilder::ImageDef{.name = "Swatch", .style = type.name, .size = {swatchWidth, swatch},
                                                .raycastTarget = false, .anchor = {0.5f, 1.f}, .pivot = {0.5f, 1.f}});
            // A text in the type's own look, shrunk to fit the swatch (a fill
            // that sets no text colour is a shape, not a place for text).
            if (!filled || style.IsSet(UiStyleField::TextColor)) {
                // Capped so that a large padding can't swallow the sample: at scale 1 with three
                // columns, padding 40 counts as 30 and leaves 220 by 90.
                const float inset = std::min(style.padding, 30.f) * k;
                UIBuilder::Text(card, UIBuilder::TextDef{.name = "Sample", .text = options.sample, .style = type.name,
                                                         .size = {swatchWidth - 2.f * inset, swatch - 2.f * inset}, .autoSize = true,
                                                         .anchor = {0.5f, 1.f}, .position = {0.f, -inset}, .pivot = {0.5f, 1.f}});
            }
        }
        const std::string caption = type.base.empty() ? type.name : type.name + "\n< " + type.base;
        // Swatch, gap and caption take 150 + 8 + 76 = 234 of the row's 250 units before scaling,
        // so a caption stays clear of the next row.
        UIBuilder::Text(card, UIBuilder::TextDef{.name = "Caption", .text = caption, .style = options.captionType, .size = {columnWidth, 76.f * k},
                                      .fontSize = 30.f, .color = Color::Hex(0xE8ECF4), .autoSize = true, .anchor = {0.5f, 1.f},
                                      .position = {0.f, -swatch - 8.f * k}, .pivot = {0.5f, 1.f}});
    }
    return sheet;
}

void RegisterGallery(const Options& options, int sortingOrder) {
    // The options are captured by value because the callback may run after the caller's are gone.
    // An empty theme reports its error before any canvas is made.
    GalleryRegistry::Register("Theme", {{"", [options, sortingOrder](std::string& error) {
                                             if (UiTheme::Global().types().empty()) {
                                                 error = "the UI theme has no type";
                                                 return false;
                                             }
                                             ::Canvas* canvas = UIBuilder::Canvas("ThemeSheet", sortingOrder);
                                             Build(canvas->transform(), UiTheme::Global(), options);
                                             return true;
                                         }}});
}

}  // namespace UiThemeSheet
