// The UI system: lays out every canvas, fills the frame's draw list, answers
// UI ray casts and delivers the pointer's events to UI elements.
//
// Each frame:
//   frame start  this frame's pointer events (Input) go to the elements
//                under the pointer, using the layout the player saw
//   late update  after every LateUpdate and the tweens: the layout pass
//                (canvases that follow a new window size or took in a
//                re-parented element, then the containers queued by a
//                change), then the draw list is rebuilt when asked for; the
//                renderer draws it over the world
// The canvases are sorted into drawing order once when one is added,
// removed, shown, hidden, re-parented or re-ordered, not at every ray cast.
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
    // first. Elements under a canvas group at alpha 0, not interactable or
    // not blocking ray casts, outside a mask, or on a canvas that does not
    // receive ray casts are passed through (a hidden screen is not walked).
    static std::vector<UIRaycastResult> Raycast(Vector2 screenPoint);
    static void Raycast(Vector2 screenPoint, std::vector<UIRaycastResult>& results);  // reuses the buffer
    // Whether any hit lies on one of the given layers.
    static bool IsPointerOverLayer(Vector2 screenPoint, int layer);

    // The layout pass now (normally done in the late update).
    static void Layout();
    // How many times the canvases were sorted into drawing order, and how
    // many ray casts were made (tests of the frame's cost).
    static int batchSorts();
    static int raycastCount();
    // Lays out and rebuilds the draw list now.
    static void Rebuild();

    // Pixels the pointer must travel before a press becomes a drag.
    static inline float dragThreshold = 10.f;

    static void Install();

private:
    // One canvas's part of the layout pass: follows the window, or lets go.
    static void LayOutCanvas(Canvas* c);
};

class UISystem final : public EngineSystem {
public:
    static constexpr int kOrder = 500;
    void OnFrameStart() override;
    void OnLateUpdate() override;
    void OnReset() override;
};
