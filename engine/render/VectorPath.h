// An outline for the vector painter: sub-paths of lines, elliptical arcs and
// cubic curves, in the drawing's own units (y up). Arcs and curves stay exact
// until a raster size is known, so a path flattens finer the larger it is
// drawn and every size of an icon has smooth edges.
//
//   VectorPath p;
//   p.MoveTo({10, 10}).LineTo({90, 10}).Arc({50, 10}, 40, 0, 180).Close();
//   VectorPath ring = VectorPath().Circle({50, 50}, 40).Circle({50, 50}, 30);  // even-odd: a ring
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/VectorAffine.h"

class VectorPath {
public:
    // A flattened sub-path in output units.
    struct Polyline {
        std::vector<Vector2> points;
        bool closed = false;
    };

    VectorPath& MoveTo(Vector2 p);
    VectorPath& LineTo(Vector2 p);
    // Continues the sub-path with a line to the arc's start, then the arc of
    // the ellipse (centre, radii) from `startDeg` to `endDeg` (counter-clockwise
    // when end > start, degrees from +x). Starts a sub-path when none is open.
    VectorPath& Arc(Vector2 centre, float radius, float startDeg, float endDeg) { return Arc(centre, {radius, radius}, startDeg, endDeg); }
    VectorPath& Arc(Vector2 centre, Vector2 radii, float startDeg, float endDeg);
    VectorPath& CubicTo(Vector2 c1, Vector2 c2, Vector2 end);
    VectorPath& QuadTo(Vector2 c, Vector2 end);
    VectorPath& Close();

    // Whole closed shapes, each its own sub-path.
    VectorPath& Circle(Vector2 centre, float radius) { return Ellipse(centre, {radius, radius}); }
    VectorPath& Ellipse(Vector2 centre, Vector2 radii);
    VectorPath& Rectangle(const Rect& r);
    VectorPath& RoundedRect(const Rect& r, float radius);
    VectorPath& Polygon(const std::vector<Vector2>& points);
    // `count` corners on a circle, the first at `rotationDeg` (90 = pointing up).
    VectorPath& RegularPolygon(Vector2 centre, float radius, int count, float rotationDeg = 90.f);
    // A star of `points` tips, the first at `rotationDeg`.
    VectorPath& Star(Vector2 centre, float outer, float inner, int points = 5, float rotationDeg = 90.f);

    bool empty() const { return m_Commands.empty(); }
    // Sub-paths mapped through `to`, curves cut into segments no further than
    // `tolerance` output units from the true curve.
    std::vector<Polyline> Flatten(const VectorAffine& to, float tolerance) const;

private:
    enum class Op { Move, Line, Arc, Cubic, Close };
    struct Command {
        Op op;
        Vector2 p0, p1, p2;  // Move/Line: p0; Arc: centre, radii; Cubic: c1, c2, end
        float a0 = 0, a1 = 0;
    };
    std::vector<Command> m_Commands;
    Vector2 m_Current;
    bool m_Open = false;
};
