// Keeps the level's whole width in view on the plane z = 0 at any window
// aspect, with a margin beyond each wall, and never less than a set height.
// It only moves its camera along z (or sizes an orthographic view), so a
// rig that moves the camera up and down the level works with it.
#pragma once
#include "engine/core/Component.h"

class Camera;
class GameObject;

class LevelCameraFit : public Component {
public:
    float m_LevelWidth = 15.f;    // the level's width (walls at +-m_LevelWidth/2)
    float m_WidthMargin = 1.f;    // world units kept in view beyond each wall
    float m_MinHalfHeight = 18.f;  // least half height in view, so a step and its next cup fit

    // Half the width that must be in view.
    float HalfWidthWanted() const { return m_LevelWidth * 0.5f + m_WidthMargin; }
    // Places the camera for the current window now.
    void Fit();

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

    // The game scene's camera: "Main Camera", tagged "MainCamera", with a fit.
    static GameObject* CreateCamera(float levelWidth, float widthMargin, float minHalfHeight);
};
