// A text field. The string may hold rich-text tags (<b>, <color=#RRGGBB>,
// <size=N>, <sprite="coin" index=0>); the renderer parses and draws them,
// the UI only passes the string through. Sizes are canvas units.
//
// With autoSize the font shrinks (down to minFontSize) until the text fits
// its rectangle, measured by the text measure: the renderer's own, which
// works without a window, so a headless layout is the one drawn (a test may
// install another). Auto-sizing measures the lines as written, before any
// word wrap.
//
// Styled (themeType), a text takes the colour, font size, weight and outline
// of its type.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Watched.h"

class Text : public Graphic {
public:
    Text();
    // What the text's measure depends on is watched: a new value has the
    // container holding the text measure it in the next layout pass.
    Watched<std::string> text;
    Watched<float> fontSize = 36.f;
    TextAlign alignment = TextAlign::MiddleCenter;
    Watched<bool> bold = false;
    Watched<bool> richText = true;
    Watched<bool> wordWrap = false;  // break lines at spaces to fit the rectangle's width
    Color outlineColor = Color::clear();
    float outlineWidth = 0.f;  // canvas units
    Watched<bool> autoSize = false;
    Watched<float> minFontSize = 10.f;

    // The font size drawn in canvas units, after auto-sizing: the text
    // measured as drawn at `pixelScale` screen pixels per canvas unit.
    float EffectiveFontSize();
    float EffectiveFontSize(float pixelScale);

    void Populate(DrawList& list, const GraphicPlacement& at) override;

protected:
    void ApplyStyle(const UiStyle& style) override;

public:

    // Size of a text at a font size, in the same units as the font size.
    using MeasureFn = std::function<Vector2(const std::string& text, float fontSize, bool bold)>;
    static void SetMeasure(MeasureFn fn);
    static Vector2 Measure(const std::string& text, float fontSize, bool bold);
    // The same, with the rich-text tags read or shown as written; and with
    // words wrapped to `maxWidth` (only the renderer's measure wraps).
    static Vector2 Measure(const std::string& text, float fontSize, bool bold, bool richText);
    static Vector2 MeasureWrapped(const std::string& text, float fontSize, bool bold, float maxWidth, bool richText);
    // The built-in estimate: tags skipped, 0.55 em per glyph (0.6 bold), 1.2 em lines.
    static Vector2 EstimateSize(const std::string& text, float fontSize, bool bold);
};
