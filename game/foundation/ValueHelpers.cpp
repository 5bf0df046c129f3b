/*
 * Small vector and text helpers without state.
 */
#include "game/foundation/ValueHelpers.h"

#include <cmath>

namespace ValueHelpers {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector2 ToVector2(const Vector3& v) { return {v.x, v.z}; }

std::string SubstringAfterLastIndexOf(const std::string& s, const std::string& character) {
    // An empty separator would otherwise match at the end and give an empty text.
    if (character.empty()) return s;
    size_t at = s.rfind(character);
    // Without a match, "abc" and "--" give "bc".
    size_t from = at == std::string::npos ? character.size() - 1 : at + character.size();
    return from >= s.size() ? std::string() : s.substr(from);
}

}  // namespace ValueHelpers
