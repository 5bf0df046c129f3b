/*
 * Slides one content element under a mask, by dragging, flicking or a request to show an item.
 * Sort stores the view area and content size, and Place clamps the scroll to them and positions
 * the content. Changes of scroll go through SetScroll, which leaves placing to the coming sort
 * when sizes are not current. Dragging builds up a velocity that Update spends after release.
 */
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

void ScrollContainer::Awake() {
    Container::Awake();
    if (!GetComponent<RectMask2D>()) gameObject()->AddComponent<RectMask2D>();
}

void ScrollContainer::SetScrollAxes(bool h, bool v) {
    if (h == m_Horizontal && v == m_Vertical) return;
    m_Horizontal = h;
    m_Vertical = v;
    SettingChanged();
}

// Only the first layout child scrolls; null when there is none.
RectTransform* ScrollContainer::Content() const {
    std::vector<RectTransform*> kids = LayoutChildren();
    return kids.empty() ? nullptr : kids.front();
}

Vector2 ScrollContainer::maxScroll() const {
    // Content shorter than the view gives 0, which also keeps the clamp's upper bound in Place
    // from falling below its lower one.
    return {std::max(0.f, m_ContentSize.x - m_Area.width), std::max(0.f, m_ContentSize.y - m_Area.height)};
}

Vector2 ScrollContainer::ComputeMinimumSize() {
    RectTransform* c = Content();
    if (!c) return {};
    Vector2 m = c->minimumSize();
    // A scrolling axis asks for no room, since its content may overflow; the other passes the
    // content's minimum on.
    return {m_Horizontal ? 0.f : m.x, m_Vertical ? 0.f : m.y};
}

void ScrollContainer::Sort(const Rect& area) {
    m_Area = area;
    RectTransform* c = Content();
    if (!c) {
        m_ContentSize = {};
        return;
    }
    Vector2 m = c->minimumSize();
    // The content fills at least the view, and grows past it only along a scrolling axis.
    m_ContentSize = {m_Horizontal ? std::max(m.x, area.width) : area.width,
                     m_Vertical ? std::max(m.y, area.height) : area.height};
    Place();
}

void ScrollContainer::AfterLayoutPass() {
    if (RectTransform* item = m_PendingShow.get()) Show(item, m_PendingCentre);
    m_PendingShow.Reset();
}

void ScrollContainer::ScrollToShow(RectTransform* item, bool centre) {
    if (!item) return;
    // Tested before the assignment below: an item already pending means the pass was requested, so
    // a later call just replaces the target.
    if (!m_PendingShow) RequestAfterLayoutPass();
    m_PendingShow = item;
    m_PendingCentre = centre;
    // Shown at once from the current layout, then again after the pass, when the item may have
    // moved.
    if (sortCount() > 0) Show(item, centre);
}

void ScrollContainer::Show(RectTransform* item, bool centre) {
    RectTransform* c = Content();
    if (!c || !item->transform()->IsChildOf(c->transform())) return;
    // The item's box in the content's units, measured from its top-left corner.
    Vector3 corners[4];
    // Going through world space handles an item nested at any depth, and the min and max box it
    // even when turned.
    item->GetWorldCorners(corners);
    Rect cr = c->rect();
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        Vector3 p = c->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, p.x - cr.x);
        x1 = std::max(x1, p.x - cr.x);
        y0 = std::min(y0, cr.yMax() - p.y);
        y1 = std::max(y1, cr.yMax() - p.y);
    }
    auto along = [centre](float scroll, float lo, float hi, float view) {
        // An item from 200 to 260 in a view of 100 gives 180, so its middle, 230, is the view's
        // middle.
        if (centre) return (lo + hi - view) * 0.5f;
        if (lo < scroll) return lo;                       // above the view: its top at the top
        if (hi > scroll + view) return std::min(lo, hi - view);  // below: its bottom at the bottom
        return scroll;
    };
    // A leftover flick would carry the view off the item again.
    m_Velocity = {};
    SetScroll({m_Horizontal ? along(m_Scroll.x, x0, x1, m_Area.width) : m_Scroll.x,
               m_Vertical ? along(m_Scroll.y, y0, y1, m_Area.height) : m_Scroll.y});
}

void ScrollContainer::Place() {
    Vector2 mx = maxScroll();
    m_Scroll = {std::clamp(m_Scroll.x, 0.f, mx.x), std::clamp(m_Scroll.y, 0.f, mx.y)};
    // With the area's top at 300, a scroll of 50 and a height of 800, the bottom lands at -450 and
    // the top at 350, 50 above the view.
    if (RectTransform* c = Content())
        c->SetLayoutRect({m_Area.x - m_Scroll.x, m_Area.yMax() + m_Scroll.y - m_ContentSize.y, m_ContentSize.x, m_ContentSize.y});
}

void ScrollContainer::SetScroll(Vector2 s) {
    // A scroll asked for before the first sort applies once the sizes are known.
    if (isSortQueued() || sortCount() == 0) {
        m_Scroll = s;
        return;
    }
    m_Scroll = s;
    Place();
}

void ScrollContainer::ScrollBy(Vector2 d) {
    m_Velocity = {};
    SetScroll(m_Scroll + Vector2{m_Horizontal ? d.x : 0.f, m_Vertical ? d.y : 0.f});
}

void ScrollContainer::Update() {
    if (m_Dragging || (m_Velocity.x == 0.f && m_Velocity.y == 0.f)) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 before = m_Scroll;
    SetScroll(m_Scroll + m_Velocity * dt);
    // The exponential makes the slowdown independent of frame rate: two short frames multiply to
    // the same factor as one twice as long.
    float keep = std::exp(-deceleration * dt);
    m_Velocity = m_Velocity * keep;
    // Stop at an end, or once it is too slow to see.
    if (m_Scroll == before || m_Velocity.magnitude() < 5.f) m_Velocity = {};
}

void ScrollContainer::OnDisable() {
    Container::OnDisable();
    // Left set, this would keep Update from moving the content after the container is enabled
    // again.
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollContainer::OnBeginDrag(const PointerEventData&) {
    m_Dragging = true;
    m_Velocity = {};
    m_LastDragTime = Time::unscaledTime();
}

void ScrollContainer::OnDrag(const PointerEventData& e) {
    RectTransform* c = Content();
    Vector2 d;
    if (!c || !c->ScreenDeltaToParentDelta(e.delta, d)) return;
    // The finger carries the content: up scrolls on down the list, left on to the right.
    Vector2 step{m_Horizontal ? -d.x : 0.f, m_Vertical ? d.y : 0.f};
    // Not ScrollBy, which would clear the velocity being built up here.
    SetScroll(m_Scroll + step);
    float now = Time::unscaledTime();
    // The floor avoids dividing by zero when two events share one time.
    float dt = std::max(now - m_LastDragTime, 1.f / 120.f);
    // Averages the old speed with the new: steps of 10 units every 1/60 s, or 600 a second, give
    // 300, then 450.
    m_Velocity = m_Velocity * 0.5f + step * (0.5f / dt);
    m_LastDragTime = now;
}

void ScrollContainer::OnEndDrag(const PointerEventData&) {
    m_Dragging = false;
    // A finger that stopped before lifting leaves no flick.
    if (Time::unscaledTime() - m_LastDragTime > 0.1f) m_Velocity = {};
}
