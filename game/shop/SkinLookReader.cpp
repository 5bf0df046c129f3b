/*
 * Turns a JSON look into a SkinLook, stopping at the first problem and naming the field it
 * concerns. Read checks the object's keys first, then the shape against the kind of skin, the
 * pattern and the two colours. The result is assembled in a local and copied out at the end, so a
 * refused look leaves the caller's value as it was.
 */
#include "game/shop/SkinLookReader.h"

#include <nlohmann/json.hpp>

#include "game/config/JsonText.h"

namespace {
using JsonText::Shown;

// The switch has no default, so an ItemType outside the three kinds reaches the end and fits no
// shape.
bool ShapeFitsKind(SkinShape shape, ItemType type) {
    switch (type) {
        case ItemType::Ball:
            return shape == SkinShape::Circle || shape == SkinShape::Hexagon || shape == SkinShape::Star ||
                   shape == SkinShape::Heart || shape == SkinShape::Diamond;
        case ItemType::Cup:
            return shape == SkinShape::Tumbler || shape == SkinShape::Mug || shape == SkinShape::Bucket ||
                   shape == SkinShape::Goblet || shape == SkinShape::Beaker;
        case ItemType::Hand:
            return shape == SkinShape::Hand || shape == SkinShape::Glove || shape == SkinShape::Mitten ||
                   shape == SkinShape::Robot || shape == SkinShape::Paw;
    }
    return false;
}

// Wording for the error message only; it has to be kept in step with ShapeFitsKind by hand.
const char* ShapesOfKind(ItemType type) {
    switch (type) {
        case ItemType::Ball: return "Circle, Hexagon, Star, Heart or Diamond";
        case ItemType::Cup: return "Tumbler, Mug, Bucket, Goblet or Beaker";
        case ItemType::Hand: return "Hand, Glove, Mitten, Robot or Paw";
    }
    return "";
}
}  // namespace

bool SkinLookReader::ReadColour(const nlohmann::json& j, Color& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    // With the length fixed at seven, the loop can read s[1] to s[6] without further checks.
    if (s.size() != 7 || s[0] != '#') return false;
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        // Shifts the earlier digits up by one hex place: "#FFD23F" goes 15, 255, 4093 and so on to
        // 0xFFD23F. The output is written only after the sixth digit passes.
        rgb = rgb * 16 + static_cast<uint32_t>(d);
    }
    out = Color::Hex(rgb);
    return true;
}

bool SkinLookReader::Read(const nlohmann::json& j, ItemType kind, SkinLook& look, std::string& field,
                          std::string& problem) {
    auto refuse = [&](const std::string& f, const std::string& p) {
        field = f;
        problem = p;
        return false;
    };
    if (!j.is_object()) return refuse("", "must be an object with Shape, Pattern, Primary and Secondary");
    // Unknown keys are looked for before missing ones, so a misspelt "Patern" is reported under
    // that spelling and not as a missing Pattern.
    for (const auto& [key, value] : j.items())
        if (key != "Shape" && key != "Pattern" && key != "Primary" && key != "Secondary")
            return refuse(key, "is not a field of a look (Shape, Pattern, Primary, Secondary)");
    // The lookups below use operator[] on a const object, which must not be given an absent key;
    // this loop guarantees that the four are there.
    for (const char* key : {"Shape", "Pattern", "Primary", "Secondary"})
        if (!j.contains(key)) return refuse(key, "is missing");

    const nlohmann::json& shape = j["Shape"];
    // The type is tested first because get<std::string> throws on a value that is not a string.
    // Such a value ends in the same refusal as an unknown name.
    auto s = shape.is_string() ? SkinLook::ShapeFromName(shape.get<std::string>()) : std::nullopt;
    if (!s || !ShapeFitsKind(*s, kind))
        return refuse("Shape", std::string("must be ") + ShapesOfKind(kind) + " for a " + ItemTypeName(kind) + ", not " +
                                   Shown(shape));
    const nlohmann::json& pattern = j["Pattern"];
    auto p = pattern.is_string() ? SkinLook::PatternFromName(pattern.get<std::string>()) : std::nullopt;
    if (!p) return refuse("Pattern", "must be Solid, Stripes, Dots, Swirl, Ring, Split, Checker or Gradient, not " + Shown(pattern));
    SkinLook out;
    out.Shape = *s;
    out.Pattern = *p;
    if (!ReadColour(j["Primary"], out.Primary)) return refuse("Primary", "must be a colour \"#RRGGBB\", not " + Shown(j["Primary"]));
    if (!ReadColour(j["Secondary"], out.Secondary))
        return refuse("Secondary", "must be a colour \"#RRGGBB\", not " + Shown(j["Secondary"]));
    look = out;
    return true;
}
