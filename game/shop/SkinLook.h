// What a skin looks like, as data the renderer draws directly (no image
// files): an outline shape, a pattern, and two colours. The shop icon is the
// same look drawn small.
//
// Shapes, by kind of skin:
//   Ball  Circle, Hexagon, Star (five points), Heart, Diamond
//   Cup   Tumbler (straight, slightly tapered), Mug (tumbler with a side
//         handle), Bucket (wide, tapered, with a bail), Goblet (bowl on a
//         stem), Beaker (straight with a spout lip)
//   Hand  Hand (bare, four fingers and a thumb), Glove (rounded, cuffed),
//         Mitten (thumb and one mitt), Robot (square segments), Paw (pad
//         and four toe beans)
// Patterns, drawn inside the shape with the secondary colour over the
// primary one:
//   Solid     primary only, secondary as the outline
//   Stripes   horizontal bands
//   Dots      a grid of round dots
//   Swirl     one spiral band from the centre
//   Ring      a band around a primary centre (a number ball)
//   Split     left half primary, right half secondary
//   Checker   a checkerboard
//   Gradient  top primary blending to bottom secondary
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

enum class SkinShape { Circle, Hexagon, Star, Heart, Diamond, Tumbler, Mug, Bucket, Goblet, Beaker, Hand, Glove, Mitten, Robot, Paw };
enum class SkinPattern { Solid, Stripes, Dots, Swirl, Ring, Split, Checker, Gradient };

struct SkinLook {
    SkinShape Shape = SkinShape::Circle;
    SkinPattern Pattern = SkinPattern::Solid;
    Color Primary = Color::white();
    Color Secondary = Color::black();

    static const char* ShapeName(SkinShape shape);
    static const char* PatternName(SkinPattern pattern);
    static std::optional<SkinShape> ShapeFromName(std::string_view name);
    static std::optional<SkinPattern> PatternFromName(std::string_view name);
};
