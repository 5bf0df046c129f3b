// A perspective camera. By default it sits on the -z side looking along +z at
// the z = 0 plane where the game is played; a ray from the camera through a
// screen point meets that plane where the pointer is.
//
// Screen coordinates everywhere in the engine are pixels with the origin at
// the bottom-left corner and y up (the window backend flips them for SDL).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    // Where the ray meets the plane z = planeZ; false when parallel or behind.
    bool IntersectZPlane(float planeZ, Vector3& hit) const;
};

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor = Color::Hex(0x2B2D42);
    bool orthographic = false;
    float orthographicSize = 10.f;  // half the view height in world units

    void Awake() override;
    void OnDestroy() override;

    // The camera tagged "MainCamera", else the first camera created; null when none.
    static Camera* main();

    // The viewport in pixels; defaults to the screen's size.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    // x, y in pixels; z = distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;  // screen.z = distance along forward
    Vector3 WorldToViewportPoint(const Vector3& world) const;  // x, y in 0..1
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;
    // Half extents of the view on the plane z = planeZ (world units).
    Vector2 HalfExtentsAtPlane(float planeZ) const;

    // Pixels per world unit at a given depth (for sizing round shapes and text).
    float PixelsPerUnitAt(float depth) const;

    // Overrides the viewport size (0 = follow the screen).
    int overrideWidth = 0;
    int overrideHeight = 0;
};
