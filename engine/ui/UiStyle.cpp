/*
 * Handles a style as a set of optional fields, with a bit mask telling which are set. One table
 * ties each field to its name, kind and member, and comparing, finding and merging all loop over
 * it, so a field without a row is ignored by all three. The colour helpers at the end work on
 * their own.
 */
#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

// The enum value is the bit position, so it must stay below 32.
void UiStyle::MarkSet(UiStyleField f, bool on) {
    const uint32_t bit = 1u << static_cast<unsigned>(f);
    setFields = on ? setFields | bit : setFields & ~bit;
}

// Values are compared even for fields that are unset in both, so a leftover value makes two styles
// differ.
bool UiStyle::operator==(const UiStyle& o) const {
    if (setFields != o.setFields) return false;
    for (const UiStyleFieldInfo& f : UiStyleFields()) {
        switch (f.kind) {
            case UiStyleFieldInfo::Kind::Colour: if (this->*f.colour != o.*f.colour) return false; break;
            case UiStyleFieldInfo::Kind::Number: if (this->*f.number != o.*f.number) return false; break;
            case UiStyleFieldInfo::Kind::Flag: if (this->*f.flag != o.*f.flag) return false; break;
        }
    }
    return true;
}

const std::vector<UiStyleFieldInfo>& UiStyleFields() {
    using K = UiStyleFieldInfo::Kind;
    using F = UiStyleField;
    // Each row fills the member pointer that matches its kind, so readers must switch on kind
    // before using one.
    static const std::vector<UiStyleFieldInfo> fields = {
        {F::TextColor, "textColor", K::Colour, &UiStyle::textColor},
        {F::FillColor, "fillColor", K::Colour, &UiStyle::fillColor},
        {F::GradientTop, "gradientTop", K::Colour, &UiStyle::gradientTop},
        {F::GradientBottom, "gradientBottom", K::Colour, &UiStyle::gradientBottom},
        {F::BorderColor, "borderColor", K::Colour, &UiStyle::borderColor},
        {F::OutlineColor, "outlineColor", K::Colour, &UiStyle::outlineColor},
        {F::PressedTint, "pressedTint", K::Colour, &UiStyle::pressedTint},
        {F::DisabledTint, "disabledTint", K::Colour, &UiStyle::disabledTint},
        {F::FontSize, "fontSize", K::Number, nullptr, &UiStyle::fontSize, nullptr, 4.f, 400.f},
        {F::Bold, "bold", K::Flag, nullptr, nullptr, &UiStyle::bold},
        {F::OutlineWidth, "outlineWidth", K::Number, nullptr, &UiStyle::outlineWidth, nullptr, 0.f, 40.f},
        {F::CornerRadius, "cornerRadius", K::Number, nullptr, &UiStyle::cornerRadius, nullptr, 0.f, 500.f},
        {F::BorderWidth, "borderWidth", K::Number, nullptr, &UiStyle::borderWidth, nullptr, 0.f, 100.f},
        {F::Separation, "separation", K::Number, nullptr, &UiStyle::separation, nullptr, 0.f, 500.f},
        {F::Padding, "padding", K::Number, nullptr, &UiStyle::padding, nullptr, 0.f, 500.f},
    };
    return fields;
}

// Matches the exact name, case included. The result points into the static table, so it stays
// valid and must not be deleted; an unknown name gives null.
const UiStyleFieldInfo* FindUiStyleField(const std::string& name) {
    for (const UiStyleFieldInfo& f : UiStyleFields())
        if (name == f.name) return &f;
    return nullptr;
}

void MergeUiStyle(UiStyle& to, const UiStyle& from) {
    for (const UiStyleFieldInfo& f : UiStyleFields()) {
        if (!from.IsSet(f.field)) continue;
        switch (f.kind) {
            case UiStyleFieldInfo::Kind::Colour: to.*f.colour = from.*f.colour; break;
            case UiStyleFieldInfo::Kind::Number: to.*f.number = from.*f.number; break;
            case UiStyleFieldInfo::Kind::Flag: to.*f.flag = from.*f.flag; break;
        }
        // Marked as set so that the value carries on when this style is itself merged into
        // another.
        to.MarkSet(f.field);
    }
}

namespace {
// Relative luminance: channels are made linear before weighting, and alpha is ignored.
float Luminance(const Color& c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
}  // namespace

// Symmetric, from 1 for equal colours to 21 for black and white: 1.05 / 0.05. Blend a translucent
// colour with CompositeOver first, since alpha does not count here.
float ContrastRatio(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Treats the lower colour as opaque: white at alpha 0.25 over black gives 0.25 grey with alpha 1.
Color CompositeOver(const Color& top, const Color& below) {
    const float a = Mathf::Clamp01(top.a);
    return {top.r * a + below.r * (1.f - a), top.g * a + below.g * (1.f - a), top.b * a + below.b * (1.f - a), 1.f};
}
