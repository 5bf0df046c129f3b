// The UI system: lays out every canvas, fills the frame's draw list, answers
// UI ray casts and delivers the pointer's events to UI elements.
//
// Each frame:
//   frame start  this frame's pointer events (Input) go to the elements
//                under the pointer, using the layout the player saw
//   late update  after every LateUpdate and the tweens: layout of every
//                canvas (anchors against the window's size), then the draw
//                list is rebuilt; the renderer draws it over the world
// The system registers itself the first time a canvas wakes (or on
// UI::Install()), so headless tests need no set-up.
#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

class Canvas;
class GameObject;
class Graphic;

struct UIRaycastResult {
    GameObject* gameObject = nullptr;  // the hit element's object
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;          // the canvas it draws with
    int layer = 0;                     // the object's layer
    int depth = 0;                     // drawing order: higher lies on top
};

class UI {
public:
    // This frame's UI drawing, screen pixels, origin bottom-left, y up.
    static DrawList& FrameDrawList();

    // Every element under a screen point that takes ray casts, top-most
    // first. Elements under a canvas group that does not block ray casts,
    // outside a mask, or on a canvas that does not receive ray casts are
    // passed through.
    static std::vector<UIRaycastResult> Raycast(Vector2 screenPoint);
    static void Raycast(Vector2 screenPoint, std::vector<UIRaycastResult>& results);  // reuses the buffer
    // Whether any hit lies on one of the given layers.
    static bool IsPointerOverLayer(Vector2 screenPoint, int layer);

    // Lays out every canvas now (normally done in the late update).
    static void Layout();
    // Lays out and rebuilds the draw list now.
    static void Rebuild();

    // Pixels the pointer must travel before a press becomes a drag.
    static inline float dragThreshold = 10.f;

    static void Install();
};

class UISystem final : public EngineSystem {
public:
    static constexpr int kOrder = 500;
    void OnFrameStart() override;
    void OnLateUpdate() override;
    void OnReset() override;
};
