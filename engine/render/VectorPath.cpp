/*
 * Builds an outline as a list of commands in local units and turns it into polylines on request.
 * The builder methods share m_Current, the pen position, and m_Open, which tells whether a
 * sub-path has been started; after Close the next drawing command begins a new one with a Move.
 * Shape helpers are composed from these basic commands and close any unfinished sub-path first.
 * Flatten replays the commands, chooses segment counts from the output scale, and leaves the path
 * itself unchanged.
 */
#include "engine/render/VectorPath.h"

#include <algorithm>
#include <cmath>

VectorPath& VectorPath::MoveTo(Vector2 p) {
    m_Commands.push_back({Op::Move, p, {}, {}});
    m_Current = p;
    m_Open = true;
    return *this;
}

VectorPath& VectorPath::LineTo(Vector2 p) {
    // Without an open sub-path there is no point to draw from, so the first LineTo acts as a
    // MoveTo.
    if (!m_Open) return MoveTo(p);
    m_Commands.push_back({Op::Line, p, {}, {}});
    m_Current = p;
    return *this;
}

VectorPath& VectorPath::Arc(Vector2 centre, Vector2 radii, float startDeg, float endDeg) {
    float r0 = startDeg * Mathf::Deg2Rad, r1 = endDeg * Mathf::Deg2Rad;
    Vector2 start(centre.x + radii.x * std::cos(r0), centre.y + radii.y * std::sin(r0));
    // With a sub-path already open no Line command is needed: Flatten emits the arc's first point,
    // and that joins it to the previous one.
    if (!m_Open) MoveTo(start);
    Command c{Op::Arc, centre, radii, {}};
    c.a0 = r0;
    c.a1 = r1;
    m_Commands.push_back(c);
    m_Current = {centre.x + radii.x * std::cos(r1), centre.y + radii.y * std::sin(r1)};
    return *this;
}

VectorPath& VectorPath::CubicTo(Vector2 c1, Vector2 c2, Vector2 end) {
    // After a Close the curve starts at m_Current, which is the last point drawn and not the start
    // of the closed sub-path.
    if (!m_Open) MoveTo(m_Current);
    m_Commands.push_back({Op::Cubic, c1, c2, end});
    m_Current = end;
    return *this;
}

VectorPath& VectorPath::QuadTo(Vector2 c, Vector2 end) {
    Vector2 s = m_Current;
    // Raises the quadratic to the identical cubic by placing each control point two thirds of the
    // way towards c. From (0,0) with c (3,3) and end (6,0) they become (2,2) and (4,2).
    return CubicTo(s + (c - s) * (2.f / 3.f), end + (c - end) * (2.f / 3.f), end);
}

VectorPath& VectorPath::Close() {
    if (m_Open) m_Commands.push_back({Op::Close, {}, {}, {}});
    m_Open = false;
    return *this;
}

VectorPath& VectorPath::Ellipse(Vector2 centre, Vector2 radii) {
    Close();
    Arc(centre, radii, 0.f, 360.f);
    return Close();
}

VectorPath& VectorPath::Rectangle(const Rect& r) {
    Close();
    MoveTo({r.xMin(), r.yMin()}).LineTo({r.xMax(), r.yMin()}).LineTo({r.xMax(), r.yMax()}).LineTo({r.xMin(), r.yMax()});
    return Close();
}

VectorPath& VectorPath::RoundedRect(const Rect& r, float radius) {
    // Corners can take at most half the shorter side: a radius of 40 on a 100 x 60 rectangle
    // becomes 30, giving two half-round ends.
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0.f) return Rectangle(r);
    Close();
    // Four quarter arcs run counter-clockwise from the bottom right corner; the straight sides
    // appear by themselves where one arc connects to the start of the next.
    Arc({r.xMax() - radius, r.yMin() + radius}, radius, -90.f, 0.f);
    Arc({r.xMax() - radius, r.yMax() - radius}, radius, 0.f, 90.f);
    Arc({r.xMin() + radius, r.yMax() - radius}, radius, 90.f, 180.f);
    Arc({r.xMin() + radius, r.yMin() + radius}, radius, 180.f, 270.f);
    return Close();
}

VectorPath& VectorPath::Polygon(const std::vector<Vector2>& points) {
    if (points.empty()) return *this;
    Close();
    MoveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    return Close();
}

VectorPath& VectorPath::RegularPolygon(Vector2 centre, float radius, int count, float rotationDeg) {
    std::vector<Vector2> pts;
    for (int i = 0; i < count; ++i) {
        float a = (rotationDeg + 360.f * static_cast<float>(i) / static_cast<float>(count)) * Mathf::Deg2Rad;
        pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    // A count of zero or less leaves pts empty, and Polygon then adds nothing and does not close
    // an open sub-path.
    return Polygon(pts);
}

VectorPath& VectorPath::Star(Vector2 centre, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate, so neighbours lie 180 / points degrees apart: 36 for five
        // tips, with tips at even i.
        float a = (rotationDeg + 180.f * static_cast<float>(i) / static_cast<float>(points)) * Mathf::Deg2Rad;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Polygon(pts);
}

std::vector<VectorPath::Polyline> VectorPath::Flatten(const VectorAffine& to, float tolerance) const {
    std::vector<Polyline> out;
    const float scale = std::max(1e-6f, to.MaxScale());
    tolerance = std::max(1e-3f, tolerance);
    Polyline cur;
    // Kept in local units, unlike the points in cur, because a cubic's control points are local
    // and are mapped after evaluation.
    Vector2 last;
    auto flush = [&](bool closed) {
        // A lone point draws nothing and is discarded. Resetting cur afterwards also gives the
        // moved-from polyline a known state.
        if (cur.points.size() >= 2) {
            cur.closed = closed;
            out.push_back(std::move(cur));
        }
        cur = {};
    };
    for (const Command& c : m_Commands) {
        switch (c.op) {
            case Op::Move:
                flush(false);
                cur.points.push_back(to.Apply(c.p0));
                last = c.p0;
                break;
            case Op::Line:
                cur.points.push_back(to.Apply(c.p0));
                last = c.p0;
                break;
            case Op::Arc: {
                float r = std::max(c.p1.x, c.p1.y) * scale;
                // Segments so that the chord's sagitta stays within the tolerance.
                float step = r > tolerance ? 2.f * std::acos(std::max(-1.f, 1.f - tolerance / r)) : Mathf::PI;
                // The larger radius sets the step. A full circle of radius 40 output units at
                // tolerance 0.05 has a step of about 0.1 radians and gets 63 segments.
                int n = std::clamp(static_cast<int>(std::ceil(std::fabs(c.a1 - c.a0) / std::max(step, 1e-3f))), 1, 1024);
                for (int i = 0; i <= n; ++i) {
                    float a = c.a0 + (c.a1 - c.a0) * static_cast<float>(i) / static_cast<float>(n);
                    Vector2 p(c.p0.x + c.p1.x * std::cos(a), c.p0.y + c.p1.y * std::sin(a));
                    cur.points.push_back(to.Apply(p));
                    last = p;
                }
                break;
            }
            case Op::Cubic: {
                Vector2 p0 = last;
                float len = ((c.p0 - p0).magnitude() + (c.p1 - c.p0).magnitude() + (c.p2 - c.p1).magnitude()) * scale;
                // The control polygon's length is an upper bound for the curve's length, and the
                // count grows with its square root: 20 output units at tolerance 0.05 give
                // sqrt(400) * 1.5 = 30 segments.
                int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(len / tolerance) * 1.5f)), 2, 512);
                // Starts at 1 because the curve's first point is already in cur from the previous
                // command.
                for (int i = 1; i <= n; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(n), u = 1.f - t;
                    Vector2 p = p0 * (u * u * u) + c.p0 * (3.f * u * u * t) + c.p1 * (3.f * u * t * t) + c.p2 * (t * t * t);
                    cur.points.push_back(to.Apply(p));
                }
                last = c.p2;
                break;
            }
            case Op::Close: flush(true); break;
        }
    }
    flush(false);
    // Drop repeated points, which give zero-length segments.
    for (Polyline& pl : out) {
        std::vector<Vector2> pts;
        for (const Vector2& p : pl.points)
            if (pts.empty() || (p - pts.back()).sqrMagnitude() > 1e-10f) pts.push_back(p);
        // A closed polyline implies its last side, so an end point that repeats the start, as
        // after a full circle, would add a side of no length.
        if (pl.closed && pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= 1e-10f) pts.pop_back();
        pl.points.swap(pts);
    }
    return out;
}
