/*
 * Turns object and world positions into screen pixels and queues triangles there. The constructor
 * boils the camera down to a position, an inverse rotation and one focal factor, which the
 * projection helpers share. A renderer usually gets its object's axes from Frame, then hands
 * points to EmitLocal or EmitLocalColored, which project them and append vertices to the device.
 */
#include "engine/render/RenderContext.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

RenderContext::RenderContext(GraphicsDevice& dev, const Camera& cam) : device(dev) {
    const Transform* t = cam.transform();
    m_CamPos = t->position();
    m_CamInv = t->rotation().Inverse();
    m_HalfW = static_cast<float>(dev.width()) * 0.5f;
    m_HalfH = static_cast<float>(dev.height()) * 0.5f;
    m_Ortho = cam.orthographic;
    m_Near = cam.nearClipPlane;
    // Orthographic focal is plain pixels per unit: a 720-pixel-high target with size 5 gives 360 /
    // 5 = 72. In perspective it is still to be divided by depth.
    if (m_Ortho) m_Focal = m_HalfH / std::max(cam.orthographicSize, 1e-4f);
    else m_Focal = m_HalfH / std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
}

RenderContext RenderContext::WorldCapture(GraphicsDevice& dev, float pixelsPerUnit) {
    // The half extents stay 0, so world (0, 0) maps to pixel (0, 0), and at 100 pixels per unit
    // (1, 2) lands at (100, -200).
    RenderContext ctx(dev);
    ctx.m_CamPos = Vector3::zero();
    ctx.m_CamInv = Quaternion::identity();
    ctx.m_Ortho = true;
    ctx.m_Focal = std::max(pixelsPerUnit, 1e-4f);
    return ctx;
}

Vector3 RenderContext::ToCamera(const Vector3& world) const { return m_CamInv * (world - m_CamPos); }

ObjectFrame RenderContext::Frame(const Transform* t) const {
    ObjectFrame f;
    Quaternion r = m_CamInv * t->rotation();
    f.origin = ToCamera(t->position());
    f.axisX = r * Vector3::right();
    f.axisY = r * Vector3::up();
    f.scale = t->lossyScale();
    if (shadowPass) f.origin += shadowOffset;
    return f;
}

bool RenderContext::Visible(const Vector3& cam, float radius) const {
    // Tests the circle's far edge, so an object straddling the near plane still counts. Below,
    // depth is held at the near plane or beyond to keep the pixel radius bounded.
    if (!InFront(cam.z + radius)) return false;
    Vector2 s = ToScreen(cam);
    float r = radius * PixelsPerUnit(std::max(cam.z, m_Near));
    return s.x + r >= 0.f && s.x - r <= m_HalfW * 2.f && s.y + r >= 0.f && s.y - r <= m_HalfH * 2.f;
}

// Points must already include the object's scale, as the frame's axes are unit length. ni must be
// a multiple of 3. Light is ignored in the shadow pass to keep silhouettes flat, while alpha still
// fades them.
void RenderContext::EmitLocal(const ObjectFrame& f, const Vector2* pts, int n, const int* idx, int ni, const Color& color,
                              const float* light, const float* alpha) {
    int base = 0;
    Vertex2D* v = device.Append(n, base);
    RGBA8 flat = RGBA8::From(color);
    for (int i = 0; i < n; ++i) {
        Vector3 c = f.origin + f.axisX * pts[i].x + f.axisY * pts[i].y;
        Vector2 s = ToScreen(c);
        RGBA8 col = flat;
        if (light || alpha) {
            Color k = light && !shadowPass ? Shade(color, light[i]) : color;
            if (alpha) k.a *= alpha[i];
            col = RGBA8::From(k);
        }
        v[i] = {s.x, s.y, col.r, col.g, col.b, col.a, 0.f, 0.f};
    }
    for (int i = 0; i < ni; i += 3) device.Tri(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
}

// Colours go through untouched even in the shadow pass, so the caller must supply shadow colours
// itself.
void RenderContext::EmitLocalColored(const ObjectFrame& f, const Vector2* pts, int n, const int* idx, int ni, const RGBA8* colors) {
    int base = 0;
    Vertex2D* v = device.Append(n, base);
    for (int i = 0; i < n; ++i) {
        Vector3 c = f.origin + f.axisX * pts[i].x + f.axisY * pts[i].y;
        Vector2 s = ToScreen(c);
        v[i] = {s.x, s.y, colors[i].r, colors[i].g, colors[i].b, colors[i].a, 0.f, 0.f};
    }
    for (int i = 0; i < ni; i += 3) device.Tri(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
}
