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
// anchoredPosition. A change of a rectangle (its own values, its parent's
// size, the window's size) places everything below it again at once.
//
// Layout by containers: an element inside a container (boxes, grids,
// margins...) is placed by it. It has a minimum size (the larger of the one
// set by hand and its content's: a text's measured size, a sprite's size, a
// container's children), size flags per axis and a stretch ratio; see
// SizeFlags.h and Container.h.
//
// The element keeps what it looks up up the tree (its canvas, root canvas,
// parent rectangle) and on its own object (graphics, canvas groups, mask,
// container), checked against the Transform's structure version, so the
// UI's frame walks no parents and casts no components.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/SizeFlags.h"
#include "engine/ui/UIGeometry.h"

class Canvas;
class CanvasGroup;
class Container;
class GameObject;
class Graphic;
class Image;
class RectMask2D;
class Text;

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
    RectTransform* parentRect() const { return lookups().parentRect; }
    // The nearest canvas at or above this element, and the outermost one.
    Canvas* canvas() const { return lookups().canvas; }
    Canvas* rootCanvas() const { return lookups().rootCanvas; }

    // Screen space (pixels, origin bottom-left), through the canvas's camera
    // for a world-space canvas. False when the element is not on a canvas
    // that can be seen (a world canvas with no camera, or behind it).
    bool GetScreenRect(Rect& out) const;
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // A movement on screen as a movement in this element's parent's units.
    bool ScreenDeltaToParentDelta(Vector2 screenDelta, Vector2& out) const;

    // ---- Layout by containers
    SizeFlags horizontalFlags() const { return m_Flags[0]; }
    SizeFlags verticalFlags() const { return m_Flags[1]; }
    void SetSizeFlags(SizeFlags horizontal, SizeFlags vertical);
    void SetHorizontalFlags(SizeFlags f) { SetSizeFlags(f, m_Flags[1]); }
    void SetVerticalFlags(SizeFlags f) { SetSizeFlags(m_Flags[0], f); }
    // Share of the spare room among expanding siblings (1 by default).
    float stretchRatio() const { return m_StretchRatio; }
    void SetStretchRatio(float r);
    // The minimum size set by hand (zero by default).
    Vector2 customMinimumSize() const { return m_CustomMinimum; }
    void SetCustomMinimumSize(Vector2 s);
    // A container leaves an element that ignores layout where it is (a badge
    // over a card) and counts nothing of it.
    bool ignoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore);
    // The larger of the custom minimum and the content's, per axis.
    Vector2 minimumSize() const;
    // The content changed (a text, a sprite, a child's minimum): the
    // minimum is measured again when next asked for, and the container
    // holding this element sorts its children again in the next layout pass.
    void InvalidateMinimumSize();
    // Its text or sprite changed (or appeared, or went): the container
    // holding it compares its children in the next layout pass.
    void NoteContentChanged() const;
    // Places the element on a rectangle of its parent (the parent's local
    // units, measured from its pivot), keeping its pivot: what containers do.
    void SetLayoutRect(const Rect& r);

    // The rect transform of an object, found by type (no cast).
    static RectTransform* Of(const GameObject* go);
    // True while a canvas drives this element's size (a screen canvas's root).
    bool isDriven() const { return m_Driven; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class Container;
    friend struct RectTransformInternal;  // the UI system's side of the layout: RectTransform_internal.h

    // What the element finds on its object and up the tree, kept between
    // frames (for the UI system's walks and the containers).
    struct Lookups {
        uint32_t version = 0;
        RectTransform* parentRect = nullptr;
        Canvas* canvas = nullptr;      // nearest at or above
        Canvas* rootCanvas = nullptr;  // outermost
        Canvas* ownCanvas = nullptr;   // on this object
        Container* container = nullptr;
        RectMask2D* mask = nullptr;
        Text* text = nullptr;
        Image* image = nullptr;
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
    };
    const Lookups& lookups() const;
    // How the element lands on screen under `root` (see ScreenFrame). On a
    // screen canvas it is kept until the element's pose or an ancestor's
    // changes; a world canvas's follows its camera, so it is worked out anew.
    ScreenFrame screenFrame(const Canvas* root) const;
    // The same from the element's world pose, when a walk already has it.
    ScreenFrame screenFrame(const Canvas* root, const WorldPose& pose) const;

    // Layout: the canvas and the UI system keep the Transform and the layout values in step.
    void SyncFromTransform() const;  // takes over a move of the Transform
    void WriteTransform();           // writes the local position from the layout values
    void RelayoutSubtree();          // both, for this element and everything below
    // The canvas drives its root's size.
    void SetDrivenSize(bool driven, Vector2 size = {});

    Vector2 AnchorReference() const;
    void ChangedShape();
    void NotifyParentContainer() const;
    // What the content's minimum was measured from, to see it change.
    struct ContentKey {
        std::string text, sprite;
        float fontSize = 0, minFontSize = 0, wrapWidth = 0;
        bool bold = false, richText = false, autoSize = false, wordWrap = false;
        bool operator==(const ContentKey&) const = default;
    };
    ContentKey CurrentContentKey() const;
    // True when the text or sprite differs from what the minimum was measured from.
    bool ContentChanged() const;
    // The content changed: measures it now, and only a minimum that came out
    // different is passed up (a score going from 12 to 13 moves nothing).
    void RemeasureContent();
    Vector2 ContentMinimumSize() const;

    SizeFlags m_Flags[2] = {SizeFlags::Fill, SizeFlags::Fill};
    float m_StretchRatio = 1.f;
    Vector2 m_CustomMinimum;
    bool m_IgnoreLayout = false;
    mutable bool m_MinimumValid = false;
    mutable Vector2 m_Minimum;
    mutable ContentKey m_ContentKey;
    mutable Lookups m_Lookups;
    mutable ScreenFrame m_Frame;
    mutable const Canvas* m_FrameRoot = nullptr;
    mutable uint32_t m_FrameVersion = 0;
    Ref<Transform> m_LastParent;  // to tell the container it left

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
