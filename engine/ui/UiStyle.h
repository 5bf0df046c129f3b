// One look of the UI theme: what a text, an image or a control takes from
// its theme type. Texts take the text colour, font size, weight and outline;
// images the fill (a flat colour, or a vertical gradient when the type sets
// one), corner radius and border; buttons and toggles the pressed and
// disabled tints; containers the separation and padding. Lengths are canvas
// units. A field no type of the chain sets keeps the default written here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class UiStyleField : uint8_t {
    TextColor, FillColor, GradientTop, GradientBottom, BorderColor, OutlineColor, PressedTint, DisabledTint,
    FontSize, Bold, OutlineWidth, CornerRadius, BorderWidth, Separation, Padding,
    Count
};

struct UiStyle {
    Color textColor = Color::white();
    Color fillColor = Color::white();
    Color gradientTop = Color::white();     // with gradientBottom: drawn instead of fillColor
    Color gradientBottom = Color::white();
    Color borderColor = Color::clear();
    Color outlineColor = Color::clear();    // around the glyphs of a text
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    float fontSize = 36.f;
    bool bold = false;
    float outlineWidth = 0.f;
    float cornerRadius = 0.f;
    float borderWidth = 0.f;                // inside the element's edge
    float separation = 0.f;                 // between a container's children
    float padding = 0.f;                    // between a container's edge and its children

    // Which fields the type or one of its bases sets.
    uint32_t setFields = 0;
    bool IsSet(UiStyleField f) const { return (setFields >> static_cast<unsigned>(f)) & 1u; }
    void MarkSet(UiStyleField f, bool on = true);
    bool hasGradient() const { return IsSet(UiStyleField::GradientTop) || IsSet(UiStyleField::GradientBottom); }

    bool operator==(const UiStyle& o) const;
    bool operator!=(const UiStyle& o) const { return !(*this == o); }
};

// The fields by name, for the theme file, its editor and merging a type over its base.
struct UiStyleFieldInfo {
    enum class Kind { Colour, Number, Flag };
    UiStyleField field;
    const char* name;  // as the theme file spells it
    Kind kind;
    Color UiStyle::*colour = nullptr;
    float UiStyle::*number = nullptr;
    bool UiStyle::*flag = nullptr;
    float min = 0.f, max = 0.f;  // Number: the values a designer may give
};
const std::vector<UiStyleFieldInfo>& UiStyleFields();
const UiStyleFieldInfo* FindUiStyleField(const std::string& name);

// Copies the fields `from` sets into `to` (and marks them set there).
void MergeUiStyle(UiStyle& to, const UiStyle& from);

// Contrast ratio of two opaque colours, 1 (the same) to 21 (black on white),
// as the accessibility guidelines define it: body text wants 4.5 at least.
float ContrastRatio(const Color& a, const Color& b);
// `top` drawn with its alpha over an opaque `below`.
Color CompositeOver(const Color& top, const Color& below);
