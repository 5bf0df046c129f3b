// How a UI element's local units land on the screen: the screen point of its
// local origin and the screen vectors of its local x and y units. Screen
// canvases map straight (their world space is the screen in pixels); world
// canvases go through their camera. Used by drawing, ray casts and the
// screen/local conversions of RectTransform.
#pragma once
#include "engine/core/Math.h"

class Canvas;
class Transform;

// A transform's world pose composed the way Transform composes it
// (position, rotation, lossy scale), carried down a walk of the tree so that
// each element costs one step from its parent instead of a climb to the root.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();

    static WorldPose Of(const Transform* t);
    // The pose of `child`, a child of the transform this is the pose of.
    WorldPose Child(const Transform* child) const;
    Vector3 TransformPoint(const Vector3& local) const { return position + rotation * Vector3::Scale(scale, local); }
};

struct ScreenFrame {
    bool valid = false;
    Vector2 origin;  // screen point of local (0, 0)
    Vector2 ex, ey;  // screen vectors of one local unit along x and y

    Vector2 ToScreen(Vector2 local) const { return origin + ex * local.x + ey * local.y; }
    // The local point under a screen point; false when the frame is degenerate.
    bool ToLocal(Vector2 screen, Vector2& local) const;
    bool DeltaToLocal(Vector2 screenDelta, Vector2& local) const;
    // The axis-aligned screen box around a local rectangle.
    Rect ScreenBounds(const Rect& local) const;
    // Screen pixels per local unit along y (font sizes, outlines, corners).
    float pixelScale() const { return ey.magnitude(); }
    // Turn of the local x axis on screen, degrees counter-clockwise.
    float rotation() const;

    static ScreenFrame Of(const Transform* t, const Canvas* rootCanvas);
    static ScreenFrame Of(const WorldPose& pose, const Canvas* rootCanvas);
};

// Intersection of two rectangles (empty when they do not overlap).
Rect IntersectRects(const Rect& a, const Rect& b);
