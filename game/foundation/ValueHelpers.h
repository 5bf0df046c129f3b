// Small value conveniences: vectors, ranges, text.
//
// Ranges are any type with numeric `Min` and `Max` members: FloatRange and
// IntegerRange below, or the level records' IntRange.
#pragma once
#include <concepts>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

struct FloatRange {
    float Min = 0.f;
    float Max = 0.f;
};

struct IntegerRange {
    int Min = 0;
    int Max = 0;
};

template <class R>
concept FloatRangeLike = requires(const R& r) {
    requires std::is_floating_point_v<std::remove_cvref_t<decltype(r.Min)>>;
    requires std::is_floating_point_v<std::remove_cvref_t<decltype(r.Max)>>;
};

template <class R>
concept IntRangeLike = requires(const R& r) {
    requires std::is_integral_v<std::remove_cvref_t<decltype(r.Min)>>;
    requires std::is_integral_v<std::remove_cvref_t<decltype(r.Max)>>;
};

namespace ValueHelpers {

// Each component's absolute value.
Vector3 Abs(const Vector3& v);
// The ground-plane part of a vector: (x, z).
Vector2 ToVector2(const Vector3& v);

// Uniform in Min .. Max, both ends included, from the engine's source.
template <FloatRangeLike R>
float RandomBetween(const R& range) {
    return Random::Range(static_cast<float>(range.Min), static_cast<float>(range.Max));
}
// Min + (Max - Min) x the generator's next double (clamped to 0 .. 1).
template <FloatRangeLike R>
float RandomBetween(const R& range, RandomGenerator& random) {
    double t = random.NextDouble();
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return static_cast<float>(range.Min + (range.Max - range.Min) * t);
}
// Uniform in Min .. Max - 1: the upper end is excluded.
template <IntRangeLike R>
int RandomBetween(const R& range) {
    return Random::Range(static_cast<int>(range.Min), static_cast<int>(range.Max));
}
template <IntRangeLike R>
int RandomBetween(const R& range, RandomGenerator& random) {
    return random.Next(static_cast<int>(range.Min), static_cast<int>(range.Max));
}

// Min + (Max - Min) x t, with t clamped to 0 .. 1.
template <FloatRangeLike R>
float Interpolate(const R& range, float t) {
    return static_cast<float>(range.Min + (range.Max - range.Min) * Mathf::Clamp01(t));
}

// The text after the last occurrence of `character`. When it does not
// occur: the text from position (length of `character` - 1), which for a
// one-character separator is the whole text (empty when that is past the end).
std::string SubstringAfterLastIndexOf(const std::string& s, const std::string& character);

}  // namespace ValueHelpers
