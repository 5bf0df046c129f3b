// Geometry helpers shared by the world shapes and the UI drawing: outlines
// of rounded rectangles and capsules, polygon clipping, and thick lines with
// round caps turned into triangles.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Tessellate {

// Corner segments for a rounded corner of `radiusPx` pixels on screen.
int CornerSegments(float radiusPx);

// Counter-clockwise outline of a rectangle centred on `c` with half extents
// `h` and corner radius `r` (clamped to fit); `seg` points per corner.
void RoundedRect(Vector2 c, Vector2 h, float r, int seg, std::vector<Vector2>& out);

// The same outline with exactly 4 * (seg + 1) points whatever the radius
// (a square corner repeats its point) and each point's outward direction,
// so outlines of one rectangle at different insets pair up point by point
// (borders, soft edges). `r` is clamped to fit; `seg` is at least 1.
void RoundedRectOutline(Vector2 c, Vector2 h, float r, int seg, std::vector<Vector2>& pts, std::vector<Vector2>& normals);

// Counter-clockwise outline of a capsule from a to b with half width `hw`.
void Capsule(Vector2 a, Vector2 b, float hw, int segPerCap, std::vector<Vector2>& out);

// Keeps the part of a convex polygon where dot(p, n) <= d.
void ClipHalfPlane(std::vector<Vector2>& poly, Vector2 n, float d);

// Indices of a fan over a convex polygon (with its centroid as point n, appended to `pts`).
void Fan(std::vector<Vector2>& pts, std::vector<int>& idx, int first, int count);

// A thick line through `pts` with round joins outside and round caps,
// without overlapping triangles (so translucent walls look even).
// Appends points, their outward directions (for lighting) and indices.
void Stroke(const std::vector<Vector2>& line, float halfWidth, int arcSeg, std::vector<Vector2>& pts,
            std::vector<Vector2>& normals, std::vector<int>& idx);

}  // namespace Tessellate
