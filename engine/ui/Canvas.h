// The root of a UI tree. A screen canvas covers the window: its elements are
// laid out on a portrait reference screen (1080x1920 by default) that is
// scaled to the window, matching the width, the height or a blend of both
// (matchWidthOrHeight 0 = width, 1 = height). A world canvas hangs in the
// scene (numbers on gates, counts on cups): its Transform places it in world
// units and its elements are projected through the camera every frame.
//
// Drawing order: world canvases first, then screen canvases, each group by
// sortingOrder (then creation order); inside a canvas, parents before
// children and siblings in order, so later elements lie on top. A nested
// canvas with overrideSorting draws (and takes ray casts) as its own canvas
// with its own sortingOrder. A disabled canvas hides its whole tree.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    Vector2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.5f;
    // Whether the pointer's ray casts see this canvas. World canvases made
    // with the UI builder start with false, so labels over the playfield do
    // not swallow the player's touches.
    bool receivesRaycasts = true;
    // Camera for a world canvas; the main camera when empty.
    Ref<Camera> worldCamera;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    RectTransform* rectTransform();
    // Screen pixels per canvas unit (1 for a world canvas).
    float scaleFactor() const;
    Camera* camera() const;
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    // The canvas that draws this one's elements: itself when it is a root or
    // overrides sorting, else the nearest such canvas above.
    const Canvas* sortingCanvas() const;

    // Scale of a reference resolution on a screen of the given size.
    static float ScaleFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
    // Every canvas that has woken, in creation order.
    static const std::vector<Canvas*>& all();

    // Sets the root's size, position and scale from the window (screen canvases).
    void UpdateRootGeometry();
    // Every element of this canvas is laid out again in the next layout pass
    // (an element was re-parented into it: it still stands where the old
    // parent's anchors put it).
    void MarkLayoutDirty() { m_LayoutDirty = true; }
    bool isLayoutDirty() const { return m_LayoutDirty; }
    void ClearLayoutDirty() { m_LayoutDirty = false; }
    // Bumped whenever a canvas is added, removed, shown, hidden or
    // re-parented: the UI's drawing order is sorted again after it.
    static uint32_t setVersion();
    uint64_t creationOrder() const { return m_Order; }

private:
    friend class UISystem;
    friend class UI;
    void Undrive();
    // Whether the layout pass must look at this canvas: on other frames
    // nothing it reads moved since it last did (see UI::Layout).
    bool LayoutInputsChanged(int screenWidth, int screenHeight) const;
    void RememberLayoutInputs(int screenWidth, int screenHeight);
    struct LayoutInputs {
        bool valid = false;
        uint32_t structure = 0;  // its transform's: being a root follows it
        uint32_t pose = 0;       // its transform's version (a driven root)
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        Vector2 reference;
        float match = 0.f;
        int width = 0, height = 0;
        Vector2 pivot;
        bool driven = false;
    };
    LayoutInputs m_LaidFrom;
    Ref<RectTransform> m_Rect;
    bool m_LayoutDirty = true;
    uint64_t m_Order = 0;
    // The local pose the object had before the canvas drove it to the
    // screen, put back if it stops being a screen canvas (made a world
    // canvas, or put under another canvas).
    bool m_Driving = false;
    Vector3 m_SavedPosition, m_SavedScale;
    Quaternion m_SavedRotation;
    Vector3 m_WrotePosition, m_WroteScale;
    Quaternion m_WroteRotation;
};
