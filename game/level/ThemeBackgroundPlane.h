// The background plane: a picture far behind the level, hung on the camera
// so it stays in view, and sized every frame to cover the whole view at its
// depth whatever the window's shape. The theme shows or hides it and gives
// it its material (a vertical gradient).
#pragma once
#include "engine/core/Component.h"

class Camera;
class SpriteRenderer;

class ThemeBackgroundPlane : public Component {
public:
    // In front of the camera, well behind everything of the level.
    static constexpr float kDistance = 120.f;
    // Beyond the view's edges, so a shaking camera never shows its border.
    static constexpr float kOverscan = 1.15f;

    Camera* m_Camera = nullptr;
    SpriteRenderer* m_Renderer = nullptr;

    void Fit();
    void LateUpdate() override { Fit(); }

    // A plane under `camera`, hidden.
    static ThemeBackgroundPlane* Create(Camera* camera);
};
