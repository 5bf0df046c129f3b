// A clipping viewport over one child, its content (the first visible
// child), which is as wide as the viewport and as tall as its minimum
// height when scrolling vertically (and the other way round horizontally;
// never smaller than the viewport). The content scrolls by a drag (with a
// flick that slows down on unscaled time, so a paused game still scrolls),
// by a delta (a mouse wheel, keys) and from code. A press on a button in the
// list that turns into a drag scrolls and does not click.
//
// Minimum size: zero along the scrolled axes, the content's across them.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Container.h"
#include "engine/ui/PointerEvents.h"

class ScrollContainer : public Container, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Per second the flick keeps exp(-deceleration) of its speed.
    float deceleration = 5.f;

    bool scrollsHorizontally() const { return m_Horizontal; }
    bool scrollsVertically() const { return m_Vertical; }
    void SetScrollAxes(bool horizontal, bool vertical);

    // How far the content is scrolled, canvas units: x to the left, y up
    // (0, 0 shows its top-left corner). Clamped to 0..maxScroll.
    Vector2 scroll() const { return m_Scroll; }
    void SetScroll(Vector2 s);
    void ScrollBy(Vector2 delta);
    Vector2 maxScroll() const;
    bool isDragging() const { return m_Dragging; }
    // Scrolls as little as needed to show `item` (an element anywhere inside
    // the content) whole, or puts its centre in the viewport's centre: now,
    // and again once the next layout pass has placed an item just added.
    void ScrollToShow(RectTransform* item, bool centre = false);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    Vector2 ComputeMinimumSize() override;
    void Sort(const Rect& area) override;
    void AfterLayoutPass() override;

private:
    RectTransform* Content() const;
    void Place();
    void Show(RectTransform* item, bool centre);

    bool m_Horizontal = false, m_Vertical = true;
    Vector2 m_Scroll, m_Velocity;
    Vector2 m_ContentSize;
    Rect m_Area;
    bool m_Dragging = false;
    float m_LastDragTime = 0.f;
    Ref<RectTransform> m_PendingShow;
    bool m_PendingCentre = false;
};
