#include "engine/ui/UiThemeSheet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"

namespace UiThemeSheet {

namespace {
constexpr int kColumns = 3;
constexpr float kColumnWidth = 310.f, kSwatchWidth = 280.f, kSwatchHeight = 150.f, kRowHeight = 250.f, kTop = 60.f;
// The canvas a sheet is laid on before its first layout.
constexpr float kReferenceWidth = 1080.f, kReferenceHeight = 1920.f;
}  // namespace

RectTransform* Build(Transform* parent, const UiTheme& theme, const Options& options) {
    RectTransform* sheet = UIBuilder::Element(parent, "ThemeSheet");
    sheet->Stretch();
    UIBuilder::Image(sheet, ImageDef{.name = "Background", .style = options.backgroundType, .color = Color::Hex(0x181B26),
                                     .raycastTarget = false, .stretch = true});
    // However many types the theme has, the cards fit the sheet: past what
    // three columns hold, more columns of smaller cards.
    int count = 0;
    for (const UiTheme::Type& type : theme.types()) {
        UiStyle style;
        if (theme.Resolve(type.name, style)) ++count;
    }
    const Vector2 room = sheet->size();
    const float height = room.y > 0.f ? room.y : kReferenceHeight;
    const float width = room.x > 0.f ? room.x : kReferenceWidth;
    int columns = kColumns;
    float scale = 1.f;
    for (;; ++columns) {
        scale = std::min(1.f, (width - 16.f) / (kColumnWidth * static_cast<float>(columns)));
        const int rows = (count + columns - 1) / columns;
        if (kTop + kRowHeight * scale * static_cast<float>(rows) <= height || columns >= 12) break;
    }
    const float columnWidth = kColumnWidth * scale, rowHeight = kRowHeight * scale;
    int index = 0;
    for (const UiTheme::Type& type : theme.types()) {
        UiStyle style;
        if (!theme.Resolve(type.name, style)) continue;
        const int column = index % columns, row = index / columns;
        ++index;
        RectTransform* card = UIBuilder::Element(sheet->transform(), type.name, {kColumnWidth, kRowHeight});
        card->Place({0.5f, 1.f},
                    {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * columnWidth,
                     -kTop - rowHeight * static_cast<float>(row)},
                    {kColumnWidth, kRowHeight}, {0.5f, 1.f});
        card->transform()->SetLocalScale(Vector3(scale, scale, 1.f));

        auto sprite = options.sprites.find(type.name);
        const bool filled = style.hasGradient() || style.IsSet(UiStyleField::FillColor);
        if (sprite != options.sprites.end()) {
            UIBuilder::Image(card, ImageDef{.name = "Swatch", .sprite = sprite->second, .style = type.name,
                                            .size = {kSwatchHeight, kSwatchHeight}, .raycastTarget = false,
                                            .anchor = {0.5f, 1.f}, .pivot = {0.5f, 1.f}});
        } else {
            if (filled)
                UIBuilder::Image(card, ImageDef{.name = "Swatch", .style = type.name, .size = {kSwatchWidth, kSwatchHeight},
                                                .raycastTarget = false, .anchor = {0.5f, 1.f}, .pivot = {0.5f, 1.f}});
            // A text in the type's own look, shrunk to fit the swatch.
            const float inset = std::min(style.padding, 30.f);
            UIBuilder::Text(card, TextDef{.name = "Sample", .text = options.sample, .style = type.name,
                                          .size = {kSwatchWidth - 2.f * inset, kSwatchHeight - 2.f * inset}, .autoSize = true,
                                          .anchor = {0.5f, 1.f}, .position = {0.f, -inset}, .pivot = {0.5f, 1.f}});
        }
        const std::string caption = type.base.empty() ? type.name : type.name + "\n< " + type.base;
        UIBuilder::Text(card, TextDef{.name = "Caption", .text = caption, .style = options.captionType, .size = {kColumnWidth, 76.f},
                                      .fontSize = 30.f, .color = Color::Hex(0xE8ECF4), .autoSize = true, .anchor = {0.5f, 1.f},
                                      .position = {0.f, -kSwatchHeight - 8.f}, .pivot = {0.5f, 1.f}});
    }
    return sheet;
}

}  // namespace UiThemeSheet
