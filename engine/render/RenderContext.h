// What a renderer gets when it is asked to draw: the device to queue
// triangles on and the camera's projection, plus helpers that take an
// object's local 2D geometry to screen pixels.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GraphicsDevice.h"

class Camera;
class Transform;

// An object's frame in camera space: origin and unit local axes (rotation
// only); shapes apply the scale themselves so that round corners stay round
// on a stretched gate.
struct ObjectFrame {
    Vector3 origin;  // camera space
    Vector3 axisX, axisY;
    Vector3 scale;   // lossy scale of the transform
};

class RenderContext {
public:
    RenderContext(GraphicsDevice& device, const Camera& camera);
    // A context whose "screen" is the world plane itself, `pixelsPerUnit`
    // pixels to a unit (x right, y down as SDL's): what a renderer queues
    // there, divided by pixelsPerUnit and flipped, is its geometry in world
    // x and y, tessellated as finely as at that scale.
    static RenderContext WorldCapture(GraphicsDevice& device, float pixelsPerUnit);

    GraphicsDevice& device;

    ObjectFrame Frame(const Transform* t) const;
    // Camera space of a world point.
    Vector3 ToCamera(const Vector3& world) const;
    // SDL pixels (y down) of a camera-space point.
    Vector2 ToScreen(const Vector3& cam) const {
        float k = m_Ortho ? m_Focal : m_Focal / std::max(cam.z, 1e-4f);
        return {m_HalfW + cam.x * k, m_HalfH - cam.y * k};
    }
    // Pixels per world unit at a camera-space depth.
    float PixelsPerUnit(float depth) const { return m_Ortho ? m_Focal : m_Focal / std::max(depth, 1e-4f); }
    bool InFront(float depth) const { return m_Ortho || depth > m_Near; }
    // Whether a circle of `radius` world units around a camera-space point shows on screen.
    bool Visible(const Vector3& cam, float radius) const;

    // Shadows: while set, every renderer draws its silhouette in the shadow colour, offset.
    bool shadowPass = false;
    Vector3 shadowOffset;  // camera space
    Color shadowColor = Color(0.f, 0.f, 0.08f, 0.22f);

    // The colour a renderer should use for `c` (the shadow colour in the shadow pass).
    Color Tint(const Color& c) const { return shadowPass ? shadowColor * (c.a > 0.f ? 1.f : 0.f) : c; }

    // Queues a triangle list of points in an object's scaled local space.
    // `light` (optional) brightens above 1 and darkens below; `alpha` (optional) fades per point.
    void EmitLocal(const ObjectFrame& f, const Vector2* pts, int n, const int* idx, int ni, const Color& color,
                   const float* light = nullptr, const float* alpha = nullptr);
    // The same with precomputed colours (one per point).
    void EmitLocalColored(const ObjectFrame& f, const Vector2* pts, int n, const int* idx, int ni, const RGBA8* colors);

    static Color Shade(const Color& c, float light) {
        if (light <= 1.f) return {c.r * light, c.g * light, c.b * light, c.a};
        float t = std::min(light - 1.f, 1.f);
        return {c.r + (1.f - c.r) * t, c.g + (1.f - c.g) * t, c.b + (1.f - c.b) * t, c.a};
    }

private:
    explicit RenderContext(GraphicsDevice& dev) : device(dev) {}
    Vector3 m_CamPos;
    Quaternion m_CamInv;
    float m_Focal = 1.f;
    float m_HalfW = 0, m_HalfH = 0;
    float m_Near = 0.3f;
    bool m_Ortho = false;
};
