/*
 * Builds the points and triangles of 2D shapes on the CPU. The outline functions append points to
 * the caller's vectors without clearing them, ClipHalfPlane replaces its polygon with the part it
 * keeps, and Fan fills a run of points already in the list. Stroke makes its own triangles, and
 * its indices count from the start of the shared point list, so several shapes can go into one
 * buffer.
 */
#include "engine/render/Tessellate.h"

#include <algorithm>
#include <cmath>

namespace Tessellate {

int CornerSegments(float radiusPx) {
    if (radiusPx < 2.f) return 1;
    // Grows with the square root of the radius: 16 px gives 6 segments, and 100 px would give 16
    // but stops at 12.
    return Mathf::Clamp(static_cast<int>(std::sqrt(radiusPx) * 1.6f), 2, 12);
}

// Points run by increasing angle from the (+x, -y) corner. Each rounded corner adds seg + 1
// points, so seg = 6 gives 28; without a radius or segments there are just the 4 corners. The
// radius is cut to the shorter half side so that arcs cannot overlap.
void RoundedRect(Vector2 c, Vector2 h, float r, int seg, std::vector<Vector2>& out) {
    r = Mathf::Clamp(r, 0.f, std::min(h.x, h.y));
    if (r <= 0.f || seg < 1) {
        out.push_back({c.x + h.x, c.y - h.y});
        out.push_back({c.x + h.x, c.y + h.y});
        out.push_back({c.x - h.x, c.y + h.y});
        out.push_back({c.x - h.x, c.y - h.y});
        return;
    }
    const Vector2 centres[4] = {{c.x + h.x - r, c.y - h.y + r}, {c.x + h.x - r, c.y + h.y - r}, {c.x - h.x + r, c.y + h.y - r}, {c.x - h.x + r, c.y - h.y + r}};
    for (int k = 0; k < 4; ++k) {
        float a0 = -Mathf::PI * 0.5f + k * Mathf::PI * 0.5f;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + (Mathf::PI * 0.5f) * static_cast<float>(i) / static_cast<float>(seg);
            out.push_back({centres[k].x + std::cos(a) * r, centres[k].y + std::sin(a) * r});
        }
    }
}

// Unlike RoundedRect this has no short form: it adds 4 * (seg + 1) points even at radius 0, so
// outlines with the same seg match point for point. At radius 0 a corner's points coincide, but
// their normals still fan over 90 degrees. Both ends of a straight side share one normal.
void RoundedRectOutline(Vector2 c, Vector2 h, float r, int seg, std::vector<Vector2>& pts, std::vector<Vector2>& normals) {
    h = {std::max(h.x, 0.f), std::max(h.y, 0.f)};
    r = Mathf::Clamp(r, 0.f, std::min(h.x, h.y));
    seg = std::max(seg, 1);
    const Vector2 centres[4] = {{c.x + h.x - r, c.y - h.y + r}, {c.x + h.x - r, c.y + h.y - r}, {c.x - h.x + r, c.y + h.y - r}, {c.x - h.x + r, c.y - h.y + r}};
    for (int k = 0; k < 4; ++k) {
        float a0 = -Mathf::PI * 0.5f + k * Mathf::PI * 0.5f;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + (Mathf::PI * 0.5f) * static_cast<float>(i) / static_cast<float>(seg);
            Vector2 n{std::cos(a), std::sin(a)};
            pts.push_back(centres[k] + n * r);
            normals.push_back(n);
        }
    }
}

// Adds 2 * (segPerCap + 1) points, the straight sides being the gaps between the two caps. When a
// and b coincide the direction is taken as 0 and the caps form a full circle.
void Capsule(Vector2 a, Vector2 b, float hw, int segPerCap, std::vector<Vector2>& out) {
    Vector2 d = b - a;
    float len = d.magnitude();
    float base = len > 1e-6f ? std::atan2(d.y, d.x) : 0.f;
    segPerCap = std::max(segPerCap, 2);
    // Cap around b from -90° to +90°, then around a from +90° to +270°.
    for (int i = 0; i <= segPerCap; ++i) {
        float ang = base - Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(segPerCap);
        out.push_back({b.x + std::cos(ang) * hw, b.y + std::sin(ang) * hw});
    }
    for (int i = 0; i <= segPerCap; ++i) {
        float ang = base + Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(segPerCap);
        out.push_back({a.x + std::cos(ang) * hw, a.y + std::sin(ang) * hw});
    }
}

// Keeps the side where Dot(p, n) <= d. n need not be unit length, as long as d is in the same
// scale. A polygon wholly outside ends up empty.
void ClipHalfPlane(std::vector<Vector2>& poly, Vector2 n, float d) {
    if (poly.empty()) return;
    std::vector<Vector2> out;
    out.reserve(poly.size() + 2);
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        float dp = Vector2::Dot(p, n) - d, dq = Vector2::Dot(q, n) - d;
        if (dp <= 0.f) out.push_back(p);
        // The strict signs keep a corner lying on the line from being added twice. With dp = -1
        // and dq = 3, t is 0.25, a quarter of the way to q.
        if ((dp < 0.f && dq > 0.f) || (dp > 0.f && dq < 0.f)) {
            float t = dp / (dp - dq);
            out.push_back(p + (q - p) * t);
        }
    }
    poly.swap(out);
}

// The triangles meet at the average of the points, so the outline must be visible from there, as a
// convex one is. The centre goes at the end of pts: 4 points give 1 extra point and 4 triangles.
void Fan(std::vector<Vector2>& pts, std::vector<int>& idx, int first, int count) {
    if (count < 3) return;
    Vector2 c;
    for (int i = 0; i < count; ++i) c += pts[static_cast<size_t>(first + i)];
    c = c / static_cast<float>(count);
    int ci = static_cast<int>(pts.size());
    pts.push_back(c);
    for (int i = 0; i < count; ++i) {
        idx.push_back(ci);
        idx.push_back(first + i);
        idx.push_back(first + (i + 1) % count);
    }
}

namespace {
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }
}

void Stroke(const std::vector<Vector2>& line, float hw, int arcSeg, std::vector<Vector2>& pts, std::vector<Vector2>& normals,
            std::vector<int>& idx) {
    if (line.size() < 2) return;
    arcSeg = std::max(arcSeg, 2);
    std::vector<Vector2> dir(line.size() - 1);
    for (size_t i = 0; i + 1 < line.size(); ++i) dir[i] = (line[i + 1] - line[i]).normalized();
    auto add = [&](Vector2 p, Vector2 n) {
        pts.push_back(p);
        normals.push_back(n);
        return static_cast<int>(pts.size()) - 1;
    };
    // Left/right pairs along the line; consecutive pairs make two triangles.
    std::vector<std::pair<int, int>> pairs;
    // Start cap: a half disc behind the first point.
    {
        Vector2 p = line[0], d = dir[0], n = Perp(d);
        // Cap centres get a zero normal, while rim points get a unit one pointing outwards.
        int c = add(p, Vector2{});
        int prev = add(p + n * hw, n);
        for (int i = 1; i <= arcSeg; ++i) {
            float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(arcSeg);
            float base = std::atan2(d.y, d.x);
            Vector2 o{std::cos(base + a), std::sin(base + a)};
            int cur = add(p + o * hw, o);
            idx.insert(idx.end(), {c, prev, cur});
            prev = cur;
        }
        pairs.push_back({add(p + n * hw, n), add(p - n * hw, -n)});
    }
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        Vector2 p = line[i], d0 = dir[i - 1], d1 = dir[i];
        Vector2 n0 = Perp(d0), n1 = Perp(d1);
        // The cross product is positive for a left turn: going from (1, 0) to (0, 1) gives 1.
        float turn = d0.x * d1.y - d0.y * d1.x;
        Vector2 m = (n0 + n1).normalized();
        // The inner point lies hw / cosHalf from p, about 1.41 hw at a right angle. The floor of
        // 0.25 stops sharp turns from throwing it further than 4 hw.
        float cosHalf = std::max(Vector2::Dot(m, n1), 0.25f);
        if (std::fabs(turn) < 1e-5f) {
            pairs.push_back({add(p + n1 * hw, n1), add(p - n1 * hw, -n1)});
            continue;
        }
        // Inner side: the mitre point; outer side: an arc from the old to the new normal.
        float side = turn > 0.f ? 1.f : -1.f;  // left turn: inner is left
        Vector2 inner = p + m * (hw / cosHalf) * side;
        int innerI = add(inner, m * side);
        Vector2 o0 = n0 * -side, o1 = n1 * -side;
        float a0 = std::atan2(o0.y, o0.x), a1 = std::atan2(o1.y, o1.x);
        // Brought into half a turn either way so the arc takes the short path: from 170 to -170
        // degrees, -340 becomes 20.
        float da = a1 - a0;
        while (da > Mathf::PI) da -= 2.f * Mathf::PI;
        while (da < -Mathf::PI) da += 2.f * Mathf::PI;
        for (int k = 0; k <= arcSeg; ++k) {
            float a = a0 + da * static_cast<float>(k) / static_cast<float>(arcSeg);
            Vector2 o{std::cos(a), std::sin(a)};
            int outer = add(p + o * hw, o);
            // One inner point is paired with each point of the arc, and left stays first whichever
            // way the line turns.
            pairs.push_back(side > 0.f ? std::make_pair(innerI, outer) : std::make_pair(outer, innerI));
        }
    }
    {
        Vector2 p = line.back(), d = dir.back(), n = Perp(d);
        pairs.push_back({add(p + n * hw, n), add(p - n * hw, -n)});
        int c = add(p, Vector2{});
        int prev = add(p - n * hw, -n);
        for (int i = 1; i <= arcSeg; ++i) {
            float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(arcSeg);
            float base = std::atan2(d.y, d.x);
            Vector2 o{std::cos(base + a), std::sin(base + a)};
            int cur = add(p + o * hw, o);
            idx.insert(idx.end(), {c, prev, cur});
            prev = cur;
        }
    }
    // Two pairs normally span two triangles. Around a bend the inner index repeats, so the
    // triangle that would have no area is skipped and the arc becomes a fan.
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        auto [l0, r0] = pairs[i];
        auto [l1, r1] = pairs[i + 1];
        if (l0 != l1) idx.insert(idx.end(), {l0, r0, l1});
        if (r0 != r1) idx.insert(idx.end(), {l1, r0, r1});
    }
}

}  // namespace Tessellate
