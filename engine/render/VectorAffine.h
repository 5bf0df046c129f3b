// A 2D affine map for vector drawings: x' = a x + c y + e, y' = b x + d y + f.
// Composition reads right to left: (A * B)(p) = A(B(p)).
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

struct VectorAffine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static VectorAffine Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static VectorAffine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static VectorAffine Scale(float s) { return Scale(s, s); }
    // Counter-clockwise by `degrees` about `pivot`.
    static VectorAffine Rotate(float degrees, Vector2 pivot = {}) {
        float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return Translate(pivot) * VectorAffine{cs, sn, -sn, cs, 0, 0} * Translate(-pivot);
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    VectorAffine operator*(const VectorAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    // The largest stretch of a unit length: how many output units a local unit may become.
    float MaxScale() const { return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
    // The stretch of an area, as a length: line widths under a uniform scale.
    float MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};
