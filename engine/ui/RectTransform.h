// The rectangle of a UI element, placed inside its parent's rectangle.
//
// Units are canvas units: on a screen canvas one unit is one pixel of the
// 1080x1920 reference screen, whatever the window's size (the canvas scales
// them to the window). Every rectangle is measured from its pivot.
//
//   anchorMin, anchorMax  where the element hangs inside the parent, 0..1 of
//                         its width and height; equal anchors pin a point,
//                         different ones stretch the element with the parent
//   pivot                 the element's own origin, 0..1 of its size
//   anchoredPosition      the pivot's offset from the anchor point
//   sizeDelta             the size beyond the anchors' span (the size itself
//                         when both anchors are equal)
//
// The element's Transform holds the result: its local position is kept in
// step with these values, so tweens that move, scale or turn the Transform
// move the element, and a moved Transform reads back as a new
// anchoredPosition. The canvas lays every element out again each frame
// (after LateUpdate), so anchors follow a change of window size.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return m_AnchorMin; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 sizeDelta() const { return m_SizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // Edges relative to the anchors: lower-left and upper-right corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent exactly (anchors 0..1, no offsets).
    void Stretch();
    // Pins the element to one point of the parent with a fixed size.
    void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    // The rectangle in local units, measured from the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // World-space corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // The parent's rectangle transform, null when the parent has none.
    RectTransform* parentRect() const;
    // The nearest canvas at or above this element, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Screen space (pixels, origin bottom-left), through the canvas's camera
    // for a world-space canvas. False when the element is not on a canvas
    // that can be seen (a world canvas with no camera, or behind it).
    bool GetScreenRect(Rect& out) const;
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // A movement on screen as a movement in this element's parent's units.
    bool ScreenDeltaToParentDelta(Vector2 screenDelta, Vector2& out) const;

    // Layout internals (canvas, layout groups).
    void SyncFromTransform() const;  // takes over a move of the Transform
    void WriteTransform();           // writes the local position from the layout values
    void RelayoutSubtree();          // both, for this element and everything below
    // The canvas drives its root's size.
    void SetDrivenSize(bool driven, Vector2 size = {});
    bool isDriven() const { return m_Driven; }

private:
    Vector2 AnchorReference() const;
    void ChangedShape();

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.f, 100.f};
    bool m_Driven = false;
    Vector2 m_DrivenSize;
    // What the layout last wrote, to tell our writes from someone else's.
    mutable Vector2 m_AnchoredPosition;
    mutable bool m_Written = false;
    mutable Vector3 m_WrittenLocal;
    mutable Vector2 m_WrittenReference;
};
