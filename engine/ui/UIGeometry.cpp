/*
 * Maps between an element's local units and screen pixels. FrameOf pushes the local origin and the
 * two unit points through a transform or a WorldPose, then through the camera for world canvases,
 * and keeps the differences as axis vectors. The frame's methods then need only 2D arithmetic, and
 * a frame left invalid refuses conversion back to local units.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

bool ScreenFrame::ToLocal(Vector2 screen, Vector2& local) const { return valid && DeltaToLocal(screen - origin, local); }

// Solves d = ex * x + ey * y by determinants. With ex (2, 0), ey (0, 2) and d (10, 4), det is 4
// and the result (5, 2). A near-zero det means the axes are collapsed or parallel, so no single
// answer exists.
bool ScreenFrame::DeltaToLocal(Vector2 d, Vector2& local) const {
    float det = ex.x * ey.y - ex.y * ey.x;
    if (!valid || std::fabs(det) < 1e-12f) return false;
    local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    return true;
}

// All four corners are needed because a rotated rectangle can have its extremes at any of them.
Rect ScreenFrame::ScreenBounds(const Rect& r) const {
    Vector2 c[4] = {ToScreen({r.xMin(), r.yMin()}), ToScreen({r.xMin(), r.yMax()}), ToScreen({r.xMax(), r.yMax()}),
                    ToScreen({r.xMax(), r.yMin()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float ScreenFrame::rotation() const { return std::atan2(ex.y, ex.x) * Mathf::Rad2Deg; }

WorldPose WorldPose::Of(const Transform* t) {
    if (!t->parent()) return {t->localPosition(), t->localRotation(), t->localScale()};
    return Of(t->parent()).Child(t);
}

// Scales multiply per component, so WorldPose holds no shear.
WorldPose WorldPose::Child(const Transform* c) const {
    return {TransformPoint(c->localPosition()), rotation * c->localRotation(), Vector3::Scale(scale, c->localScale())};
}

namespace {
template <class ToWorld>
ScreenFrame FrameOf(ToWorld toWorld, const Canvas* root) {
    ScreenFrame f;
    if (!root) return f;
    Vector3 o = toWorld(Vector3::zero());
    Vector3 x = toWorld(Vector3::right());
    Vector3 y = toWorld(Vector3::up());
    if (root->renderMode == RenderMode::WorldSpace) {
        Camera* cam = root->camera();
        if (!cam) return f;
        o = cam->WorldToScreenPoint(o);
        // Leaves the frame invalid, before the axis points are projected.
        if (o.z <= cam->nearClipPlane) return f;  // behind the camera
        x = cam->WorldToScreenPoint(x);
        y = cam->WorldToScreenPoint(y);
    }
    f.valid = true;
    f.origin = o.xy();
    f.ex = x.xy() - f.origin;
    f.ey = y.xy() - f.origin;
    return f;
}
}  // namespace

ScreenFrame ScreenFrame::Of(const Transform* t, const Canvas* root) {
    if (!t) return {};
    return FrameOf([t](const Vector3& v) { return t->TransformPoint(v); }, root);
}

ScreenFrame ScreenFrame::Of(const WorldPose& pose, const Canvas* root) {
    return FrameOf([&pose](const Vector3& v) { return pose.TransformPoint(v); }, root);
}

// Rectangles that merely touch count as not overlapping and give zero size.
Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.f, 0.f};
    return {x0, y0, x1 - x0, y1 - y0};
}
