/*
 * Records drawing calls as a list of operations and replays that list, in call order, into a pixel
 * buffer. Add bakes the current transform into each operation, so the transform stack matters
 * while recording, whereas clips are operations themselves and take effect during Rasterize. There
 * each path is flattened straight into pixel units, strokes become overlapping polygons, and
 * Coverage measures how much of each pixel the polygons fill. That coverage then paints, erases or
 * becomes a clip mask. Colour stays premultiplied until the last loop turns it into straight
 * bytes.
 */
#include "engine/render/VectorDrawing.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSubRows = 16;          // vertical samples per pixel row
constexpr float kTolerance = 0.05f;    // pixels a flattened curve may stray from the true one

using Polygon = std::vector<Vector2>;

// Shoelace sum, positive or negative depending on which way the polygon turns; AddPiece needs just
// the sign. The modulo joins the last point to the first.
float SignedArea(const Polygon& p) {
    float a = 0.f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Every piece of a stroke turns the same way, so the non-zero rule unites them.
void AddPiece(std::vector<Polygon>& out, Polygon p) {
    if (p.size() < 3) return;
    // Overlapping pieces with opposite turns would cancel to winding 0 and leave holes in the
    // stroke.
    if (SignedArea(p) < 0.f) std::reverse(p.begin(), p.end());
    out.push_back(std::move(p));
}

Polygon Disc(Vector2 c, float r) {
    // A chord spanning angle s strays from its circle by r * (1 - cos(s / 2)), so this is the
    // widest step within the tolerance. For r = 4 it is about 0.317 radians, which gives 20
    // corners. A radius at or below the tolerance ends up with the minimum of 8.
    float step = r > kTolerance ? 2.f * std::acos(std::max(-1.f, 1.f - kTolerance / r)) : Mathf::PI;
    int n = std::clamp(static_cast<int>(std::ceil(2.f * Mathf::PI / std::max(step, 1e-3f))), 8, 512);
    Polygon p;
    for (int i = 0; i < n; ++i) {
        float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

// The outline of a line of half-width `h` along each polyline, as pieces.
std::vector<Polygon> StrokePieces(const std::vector<VectorPath::Polyline>& lines, float h, LineCap cap) {
    std::vector<Polygon> out;
    if (h <= 0.f) return out;
    for (const auto& line : lines) {
        const auto& pts = line.points;
        size_t n = pts.size();
        // Flatten drops repeated points last, so a polyline can arrive with a single point, which
        // has no direction to stroke.
        if (n < 2) continue;
        // Closing adds the segment from the last point back to the first: 4 points give 4 segments
        // when closed, 3 when open.
        size_t segments = line.closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % n];
            Vector2 dir = (b - a).normalized();
            if (cap == LineCap::Square && !line.closed) {
                if (i == 0) a -= dir * h;
                if (i + 1 == segments) b += dir * h;
            }
            Vector2 nrm = Perp(dir) * h;
            AddPiece(out, {a + nrm, b + nrm, b - nrm, a - nrm});
        }
        // Joins: a disc where the line turns sharply, a wedge filling the outer gap where it bends gently.
        for (size_t i = 0; i < n; ++i) {
            if (!line.closed && (i == 0 || i + 1 == n)) continue;
            Vector2 p = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
            Vector2 d1 = (p - prev).normalized(), d2 = (next - p).normalized();
            // The dot product of two unit directions is the cosine of the turn, so the switch lies
            // at about 11.5 degrees. Flattened curves bend gently at many points, where two
            // triangles are much cheaper than a disc.
            if (Vector2::Dot(d1, d2) < 0.98f) {
                AddPiece(out, Disc(p, h));
            } else {
                Vector2 n1 = Perp(d1) * h, n2 = Perp(d2) * h;
                // One triangle on each side saves finding out which side is the outer one; the
                // inner triangle overlaps the segments, and the non-zero rule absorbs it.
                AddPiece(out, {p, p + n1, p + n2});
                AddPiece(out, {p, p - n2, p - n1});
            }
        }
        if (!line.closed && cap == LineCap::Round) {
            AddPiece(out, Disc(pts.front(), h));
            AddPiece(out, Disc(pts.back(), h));
        }
    }
    return out;
}

// A polygon side with its ends ordered so that ymin < ymax. The original direction survives in
// dir, +1 for growing y and -1 for falling y, because the winding count needs it.
struct Edge {
    float ymin, ymax, xAtMin, dxdy;
    int dir;
};

// Coverage in 0..1 of every pixel of a width x height mask (rows from the
// top, pixel (x, y) spans [x, x+1) x [y, y+1)). Rows outside [rows0, rows1) stay 0.
struct Mask {
    int width = 0, height = 0;
    int row0 = 0, row1 = 0, col0 = 0, col1 = 0;  // the touched box
    std::vector<float> cov;
};

// Scanline fill: each pixel row is cut by kSubRows sample lines, the crossings on each line are
// sorted by x, and the spans between them are added with their exact horizontal extent. Polygons
// are closed implicitly, and parts outside the mask are cut off.
Mask Coverage(const std::vector<Polygon>& polys, FillRule rule, int width, int height) {
    Mask m;
    m.width = width;
    m.height = height;
    m.cov.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.f);
    std::vector<Edge> edges;
    float ylo = 1e30f, yhi = -1e30f, xlo = 1e30f, xhi = -1e30f;
    for (const Polygon& p : polys)
        for (size_t i = 0, n = p.size(); i < n; ++i) {
            Vector2 a = p[i], b = p[(i + 1) % n];
            xlo = std::min(xlo, a.x);
            xhi = std::max(xhi, a.x);
            // A horizontal side has no single crossing with a sample line, and its slope would
            // divide by zero.
            if (a.y == b.y) continue;
            int dir = b.y > a.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), dir});
            ylo = std::min(ylo, a.y);
            yhi = std::max(yhi, b.y);
        }
    if (edges.empty()) return m;
    // With edges ordered by ymin, next moves forward once through the list over all rows, and each
    // edge becomes active exactly when the sweep reaches it.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.ymin < b.ymin; });
    m.row0 = std::clamp(static_cast<int>(std::floor(ylo)), 0, height);
    m.row1 = std::clamp(static_cast<int>(std::ceil(yhi)), 0, height);
    m.col0 = std::clamp(static_cast<int>(std::floor(xlo)), 0, width);
    m.col1 = std::clamp(static_cast<int>(std::ceil(xhi)) + 1, 0, width);

    // acc collects cover that belongs to one pixel, diff the places where full cover starts and
    // stops. The extra slots take the writes at index width when a span reaches the right border.
    std::vector<float> acc(static_cast<size_t>(width) + 2), diff(static_cast<size_t>(width) + 2);
    std::vector<size_t> active;
    std::vector<std::pair<float, int>> hits;
    size_t next = 0;
    const float w = 1.f / kSubRows;
    // Adds one sample line's cover for [a, b) without visiting the pixels in between. For 1.25 to
    // 3.5, pixel 1 gets 0.75 w, diff switches full cover on at 2 and off at 3, and pixel 3 gets
    // 0.5 w: 2.25 w in total.
    auto span = [&](float a, float b) {
        a = std::max(a, 0.f);
        b = std::min(b, static_cast<float>(width));
        if (b <= a) return;
        int ia = static_cast<int>(a), ib = static_cast<int>(b);
        if (ia == ib) {
            acc[ia] += (b - a) * w;
            return;
        }
        acc[ia] += (static_cast<float>(ia + 1) - a) * w;
        diff[ia + 1] += w;
        diff[ib] -= w;
        acc[ib] += (b - static_cast<float>(ib)) * w;
    };
    for (int py = m.row0; py < m.row1; ++py) {
        std::fill(acc.begin(), acc.end(), 0.f);
        std::fill(diff.begin(), diff.end(), 0.f);
        for (int s = 0; s < kSubRows; ++s) {
            float y = static_cast<float>(py) + (static_cast<float>(s) + 0.5f) / kSubRows;
            while (next < edges.size() && edges[next].ymin <= y) active.push_back(next++);
            hits.clear();
            size_t keep = 0;
            for (size_t k = 0; k < active.size(); ++k) {
                const Edge& e = edges[active[k]];
                // An edge counts for ymin <= y < ymax, so a sample line passing through a shared
                // vertex does not meet both of two stacked edges. Finished edges are dropped by
                // compacting active in place.
                if (e.ymax <= y) continue;
                active[keep++] = active[k];
                hits.push_back({e.xAtMin + (y - e.ymin) * e.dxdy, e.dir});
            }
            active.resize(keep);
            std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            int winding = 0;
            for (size_t k = 0; k + 1 < hits.size(); ++k) {
                // After adding crossing k, winding holds for the stretch up to crossing k + 1. Two
                // overlapping shapes of equal turn give 1, 2, 1: NonZero fills all three
                // stretches, EvenOdd leaves the middle one empty.
                winding += hits[k].second;
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside) span(hits[k].first, hits[k + 1].first);
            }
        }
        float run = 0.f;
        float* row = m.cov.data() + static_cast<size_t>(py) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            run += diff[x];
            row[x] = Mathf::Clamp01(acc[x] + run);
        }
    }
    return m;
}
}  // namespace

int VectorDrawing::Raster::Alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
}

void VectorDrawing::Add(Kind kind, const VectorPath& path, const VectorPaint& paint, FillRule rule, float width, LineCap cap) {
    Operation op{kind, path, m_Transforms.empty() ? VectorAffine{} : m_Transforms.back(), paint, rule, width, cap};
    // Gradient points are moved to view units here, since Rasterize evaluates gradients there and
    // does not apply the transform to them again.
    if (paint.gradient) {
        op.paint.p0 = op.transform.Apply(paint.p0);
        op.paint.p1 = op.transform.Apply(paint.p1);
    }
    m_Ops.push_back(std::move(op));
}

void VectorDrawing::Fill(const VectorPath& path, const VectorPaint& paint, FillRule rule) { Add(Kind::Fill, path, paint, rule, 0.f, LineCap::Butt); }
void VectorDrawing::Stroke(const VectorPath& path, const VectorPaint& paint, float width, LineCap cap) {
    Add(Kind::Stroke, path, paint, FillRule::NonZero, width, cap);
}
void VectorDrawing::Erase(const VectorPath& path, FillRule rule) { Add(Kind::Erase, path, {}, rule, 0.f, LineCap::Butt); }
void VectorDrawing::EraseStroke(const VectorPath& path, float width, LineCap cap) { Add(Kind::EraseStroke, path, {}, FillRule::NonZero, width, cap); }
void VectorDrawing::PushClip(const VectorPath& path, FillRule rule) {
    Add(Kind::PushClip, path, {}, rule, 0.f, LineCap::Butt);
    ++m_OpenClips;
}
void VectorDrawing::PopClip() {
    // An unmatched pop is not recorded, so in the list a PopClip always follows its PushClip. Draw
    // relies on this when it counts.
    if (m_OpenClips <= 0) return;
    --m_OpenClips;
    Add(Kind::PopClip, {}, {}, FillRule::NonZero, 0.f, LineCap::Butt);
}
// The new transform acts on local coordinates first and the older ones on its result. Storing the
// product means the back of the stack is the whole mapping.
void VectorDrawing::PushTransform(const VectorAffine& t) { m_Transforms.push_back(m_Transforms.empty() ? t : m_Transforms.back() * t); }
void VectorDrawing::PopTransform() {
    if (!m_Transforms.empty()) m_Transforms.pop_back();
}

void VectorDrawing::Draw(const VectorDrawing& other, const VectorAffine& at) {
    VectorAffine base = (m_Transforms.empty() ? VectorAffine{} : m_Transforms.back()) * at;
    int clips = 0;
    for (const Operation& src : other.m_Ops) {
        Operation op = src;
        op.transform = base * src.transform;
        if (op.paint.gradient) {
            // The source points are already in the other drawing's view units, so base alone
            // applies; using op.transform would apply the source transform twice.
            op.paint.p0 = base.Apply(src.paint.p0);
            op.paint.p1 = base.Apply(src.paint.p1);
        }
        if (op.kind == Kind::PushClip) ++clips;
        if (op.kind == Kind::PopClip) --clips;
        m_Ops.push_back(std::move(op));
    }
    // Clips the other drawing left open are closed here, or they would go on hiding whatever is
    // drawn next. m_OpenClips stays as it is because the copied pushes and pops now balance.
    for (; clips > 0; --clips) m_Ops.push_back({Kind::PopClip, {}, {}, {}, FillRule::NonZero, 0.f, LineCap::Butt});
}

VectorDrawing::Raster VectorDrawing::Rasterize(int width, int height) const {
    Raster out;
    if (width <= 0 || height <= 0 || m_Width <= 0.f || m_Height <= 0.f) return out;
    out.width = width;
    out.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<float> px(count * 4, 0.f);  // premultiplied RGBA
    const float sx = static_cast<float>(width) / m_Width, sy = static_cast<float>(height) / m_Height;
    // Flips y, as view units run upwards and rows run downwards: the view's top edge lands on row
    // 0 and y = 0 on the bottom edge.
    const VectorAffine toPixels{sx, 0, 0, -sy, 0, static_cast<float>(height)};
    std::vector<std::vector<float>> clips;

    for (const Operation& op : m_Ops) {
        if (op.kind == Kind::PopClip) {
            if (!clips.empty()) clips.pop_back();
            continue;
        }
        VectorAffine m = toPixels * op.transform;
        auto lines = op.path.Flatten(m, kTolerance);
        std::vector<Polygon> polys;
        FillRule rule = op.rule;
        if (op.kind == Kind::Stroke || op.kind == Kind::EraseStroke) {
            // Points are already in pixels, so the width needs scaling too. One mean scale serves
            // all directions, which keeps a line evenly thick even when the view is stretched
            // unevenly.
            polys = StrokePieces(lines, op.width * m.MeanScale() * 0.5f, op.cap);
            rule = FillRule::NonZero;
        } else {
            for (auto& l : lines) polys.push_back(std::move(l.points));
        }
        Mask mask = Coverage(polys, rule, width, height);
        const std::vector<float>* clip = clips.empty() ? nullptr : &clips.back();
        if (op.kind == Kind::PushClip) {
            if (clip)
                for (size_t i = 0; i < count; ++i) mask.cov[i] *= (*clip)[i];
            clips.push_back(std::move(mask.cov));
            continue;
        }
        const bool erase = op.kind == Kind::Erase || op.kind == Kind::EraseStroke;
        const VectorPaint& paint = op.paint;
        Vector2 g = paint.p1 - paint.p0;
        // The floor covers a gradient whose two points coincide: the dot product is then 0 and the
        // pixel gets the from colour.
        float g2 = std::max(1e-12f, g.sqrMagnitude());
        for (int y = mask.row0; y < mask.row1; ++y)
            for (int x = mask.col0; x < mask.col1; ++x) {
                size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                float cov = mask.cov[i] * (clip ? (*clip)[i] : 1.f);
                if (cov <= 0.f) continue;
                float* d = px.data() + i * 4;
                if (erase) {
                    // Scaling all four premultiplied channels alike lowers the opacity without
                    // shifting the remaining colour.
                    for (int k = 0; k < 4; ++k) d[k] *= 1.f - cov;
                    continue;
                }
                Color c = paint.from;
                if (paint.gradient) {
                    // Inverse of toPixels at the pixel's centre, which gives the position in the
                    // units of the gradient points.
                    Vector2 view((static_cast<float>(x) + 0.5f) / sx, m_Height - (static_cast<float>(y) + 0.5f) / sy);
                    c = Color::Lerp(paint.from, paint.to, Vector2::Dot(view - paint.p0, g) / g2);
                }
                // Source-over blending with coverage acting as extra opacity: an opaque colour on
                // a half covered pixel keeps half of what was there.
                float a = Mathf::Clamp01(c.a) * cov;
                d[0] = c.r * a + d[0] * (1.f - a);
                d[1] = c.g * a + d[1] * (1.f - a);
                d[2] = c.b * a + d[2] * (1.f - a);
                d[3] = a + d[3] * (1.f - a);
            }
    }
    out.rgba.resize(count * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    for (size_t i = 0; i < count; ++i) {
        const float* s = px.data() + i * 4;
        float a = s[3];
        // Nearly transparent pixels become black with zero alpha, which avoids a division by zero.
        float inv = a > 1e-6f ? 1.f / a : 0.f;
        out.rgba[i * 4 + 0] = byte(s[0] * inv);
        out.rgba[i * 4 + 1] = byte(s[1] * inv);
        out.rgba[i * 4 + 2] = byte(s[2] * inv);
        out.rgba[i * 4 + 3] = byte(a);
    }
    return out;
}
