/*
 * Translates shapes and patterns to and from their written names by searching two constant tables
 * from the front. Both directions share the same rows, so a new enum value needs a row here;
 * without one its name comes back empty and cannot be read.
 */
#include "game/shop/SkinLook.h"

#include <array>
#include <utility>

namespace {
// The size is spelled out: a sixteenth row does not compile until it is raised, and a size above
// the number of rows would leave an entry with a null name for ShapeFromName to compare against.
constexpr std::array<std::pair<SkinShape, const char*>, 15> kShapes = {{
    {SkinShape::Circle, "Circle"},   {SkinShape::Hexagon, "Hexagon"}, {SkinShape::Star, "Star"},
    {SkinShape::Heart, "Heart"},     {SkinShape::Diamond, "Diamond"}, {SkinShape::Tumbler, "Tumbler"},
    {SkinShape::Mug, "Mug"},         {SkinShape::Bucket, "Bucket"},   {SkinShape::Goblet, "Goblet"},
    {SkinShape::Beaker, "Beaker"},   {SkinShape::Hand, "Hand"},       {SkinShape::Glove, "Glove"},
    {SkinShape::Mitten, "Mitten"},   {SkinShape::Robot, "Robot"},     {SkinShape::Paw, "Paw"},
}};
constexpr std::array<std::pair<SkinPattern, const char*>, 8> kPatterns = {{
    {SkinPattern::Solid, "Solid"}, {SkinPattern::Stripes, "Stripes"}, {SkinPattern::Dots, "Dots"},
    {SkinPattern::Swirl, "Swirl"}, {SkinPattern::Ring, "Ring"},       {SkinPattern::Split, "Split"},
    {SkinPattern::Checker, "Checker"}, {SkinPattern::Gradient, "Gradient"},
}};
}  // namespace

const char* SkinLook::ShapeName(SkinShape shape) {
    for (auto& [s, n] : kShapes)
        if (s == shape) return n;
    return "";
}

const char* SkinLook::PatternName(SkinPattern pattern) {
    for (auto& [p, n] : kPatterns)
        if (p == pattern) return n;
    return "";
}

// The match is exact, including case: "Star" is found, "star" gives nullopt.
std::optional<SkinShape> SkinLook::ShapeFromName(std::string_view name) {
    for (auto& [s, n] : kShapes)
        if (name == n) return s;
    return std::nullopt;
}

std::optional<SkinPattern> SkinLook::PatternFromName(std::string_view name) {
    for (auto& [p, n] : kPatterns)
        if (name == n) return p;
    return std::nullopt;
}
