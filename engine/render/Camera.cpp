/*
 * Converts between world, viewport (0..1) and pixel coordinates, and builds rays from screen
 * points. The pixel functions only scale by the viewport size and pass on to the viewport ones,
 * which work from the view's half height and half width at a depth. Cameras join a shared list in
 * Awake and leave it in OnDestroy; main() searches that list, so it cannot find a camera before
 * its Awake.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
std::vector<Camera*> g_Cameras;
}

bool Ray::IntersectZPlane(float planeZ, Vector3& hit) const {
    if (std::fabs(direction.z) < 1e-6f) return false;
    float t = (planeZ - origin.z) / direction.z;
    if (t < 0.f) return false;
    hit = GetPoint(t);
    return true;
}

void Camera::Awake() { g_Cameras.push_back(this); }
void Camera::OnDestroy() { std::erase(g_Cameras, this); }

Camera* Camera::main() {
    for (Camera* c : g_Cameras)
        if (c->IsAlive() && !c->IsDestroying() && c->gameObject()->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    // Without a usable tagged camera, the earliest to run Awake among the active ones wins.
    for (Camera* c : g_Cameras)
        if (c->IsAlive() && !c->IsDestroying() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

int Camera::pixelWidth() const { return overrideWidth > 0 ? overrideWidth : Screen::width(); }
int Camera::pixelHeight() const { return overrideHeight > 0 ? overrideHeight : Screen::height(); }

float Camera::PixelsPerUnitAt(float depth) const {
    float halfH = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // At 60 degrees, depth 10 and 1080 pixels, halfH is about 5.77, giving about 93.5 pixels per
    // unit.
    return halfH > 0.f ? pixelHeight() * 0.5f / halfH : 0.f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    Vector3 local = t->rotation().Inverse() * (world - t->position());
    float depth = local.z;
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // Keeps the divisions below finite for a point level with the camera; the returned z is
        // still the unclamped local.z.
        if (std::fabs(depth) < 1e-6f) depth = 1e-6f;
        // The absolute value keeps points behind the camera from being mirrored, so callers must
        // check the sign of z.
        halfH = std::fabs(depth) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    halfW = halfH * aspect();
    return {0.5f + local.x / (2.f * halfW), 0.5f + local.y / (2.f * halfH), local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float depth = vp.z;
    float halfH = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    Vector3 local{(vp.x - 0.5f) * 2.f * halfW, (vp.y - 0.5f) * 2.f * halfH, depth};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint({s.x / pixelWidth(), s.y / pixelHeight(), s.z});
}

Ray Camera::ViewportPointToRay(const Vector2& vp) const {
    if (orthographic) {
        Vector3 o = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
        return {o, transform()->forward()};
    }
    // Depth 1 is arbitrary: any positive depth gives the same direction once normalized.
    Vector3 p = ViewportToWorldPoint({vp.x, vp.y, 1.f});
    Vector3 o = transform()->position();
    return {o, (p - o).normalized()};
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
    return ViewportPointToRay({s.x / pixelWidth(), s.y / pixelHeight()});
}

Vector2 Camera::HalfExtentsAtPlane(float planeZ) const {
    // Depth is measured along world z, so this fits a camera that looks straight along that axis.
    float depth = std::fabs(planeZ - transform()->position().z);
    float halfH = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfH * aspect(), halfH};
}
