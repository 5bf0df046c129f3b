#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"

namespace {
Text::MeasureFn& MeasureHook() {
    static Text::MeasureFn fn;
    return fn;
}
}  // namespace

Text::Text() {
    text.Watch(this);
    fontSize.Watch(this);
    bold.Watch(this);
    richText.Watch(this);
    wordWrap.Watch(this);
    autoSize.Watch(this);
    minFontSize.Watch(this);
}

void Text::SetMeasure(MeasureFn fn) { MeasureHook() = std::move(fn); }

Vector2 Text::Measure(const std::string& s, float size, bool b) { return Measure(s, size, b, true); }

Vector2 Text::Measure(const std::string& s, float size, bool b, bool rich) {
    if (MeasureHook()) return MeasureHook()(s, size, b);
    return TextRenderer::Measure(s, size, b, rich);
}

Vector2 Text::MeasureWrapped(const std::string& s, float size, bool b, float maxWidth, bool rich) {
    if (MeasureHook()) return MeasureHook()(s, size, b);
    return TextRenderer::MeasureWrapped(s, size, b, maxWidth, rich);
}

Vector2 Text::EstimateSize(const std::string& s, float size, bool b) {
    int lines = 1, glyphs = 0, widest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                // An inline sprite takes about one glyph; other tags take no room.
                if (s.compare(i, 7, "<sprite") == 0) ++glyphs;
                i = close;
                continue;
            }
        }
        if (ch == '\n') {
            widest = std::max(widest, glyphs);
            glyphs = 0;
            ++lines;
            continue;
        }
        if ((ch & 0xC0) != 0x80) ++glyphs;  // count code points, not bytes
    }
    widest = std::max(widest, glyphs);
    return {static_cast<float>(widest) * size * (b ? 0.6f : 0.55f), static_cast<float>(lines) * size * 1.2f};
}

void Text::ApplyStyle(const UiStyle& s) {
    color = s.textColor;
    fontSize = s.fontSize;
    bold = s.bold;
    outlineColor = s.outlineColor;
    outlineWidth = s.outlineWidth;
}

float Text::EffectiveFontSize() { return EffectiveFontSize(1.f); }

float Text::EffectiveFontSize(float pixelScale) {
    RefreshStyle();
    if (!autoSize || text.empty()) return fontSize;
    const float ps = pixelScale > 0.f ? pixelScale : 1.f;
    const Vector2 room = rectTransform()->size();
    const float smallest = std::min(minFontSize, fontSize);
    // Measured at the pixel size drawn: glyphs are placed on whole pixels,
    // so a small text on screen is relatively wider than the same text
    // measured at its size in canvas units. A second look at the shrunk size
    // takes in what shrinking itself changed.
    float size = fontSize;
    for (int pass = 0; pass < 3; ++pass) {
        const Vector2 need = Measure(text, size * ps, bold) / ps;
        // A thousandth over is rounding, not overflow.
        float k = 1.f;
        if (need.x > room.x * 1.001f && need.x > 0.f) k = std::min(k, room.x / need.x);
        if (need.y > room.y * 1.001f && need.y > 0.f) k = std::min(k, room.y / need.y);
        if (k >= 1.f) break;
        size = std::max(smallest, size * k * (pass == 0 ? 1.f : 0.99f));
        if (size <= smallest) break;
    }
    return size;
}

void Text::Populate(DrawList& list, const GraphicPlacement& at) {
    Color c = DrawColor(at.alpha);
    if (c.a <= 0.001f || text.empty()) return;
    DrawCommand& d = AddCommand(list, DrawCommand::Kind::Text, at);
    d.color = c;
    d.text = text;
    d.fontSize = EffectiveFontSize(at.pixelScale) * at.pixelScale;
    d.align = alignment;
    d.bold = bold;
    d.richText = richText;
    d.wordWrap = wordWrap;
    d.outlineColor = outlineColor.WithAlpha(outlineColor.a * c.a);
    d.outlineWidth = outlineWidth * at.pixelScale;
}
