#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGeometry.h"

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = m_SizeDelta;
    if (m_Driven) {
        size = m_DrivenSize;
    } else if (RectTransform* p = parentRect()) {
        Vector2 ps = p->rect().size();
        size = {(m_AnchorMax.x - m_AnchorMin.x) * ps.x + m_SizeDelta.x, (m_AnchorMax.y - m_AnchorMin.y) * ps.y + m_SizeDelta.y};
    }
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

// The point of the parent (in its local units, from its pivot) that the
// anchored position is measured from.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p || m_Driven) return Vector2::zero();
    Rect pr = p->rect();
    Vector2 a{m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x,
              m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y};
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

void RectTransform::SyncFromTransform() const {
    Vector3 local = transform()->localPosition();
    if (!m_Written) {
        // First look: whatever position the object was given stands.
        m_WrittenReference = AnchorReference();
        m_AnchoredPosition = local.xy() - m_WrittenReference;
        m_WrittenLocal = local;
        m_Written = true;
    } else if (local != m_WrittenLocal) {
        // Someone moved the Transform (a tween, SetPosition, a re-parent that
        // kept the world pose): measure the move against the anchors it was
        // made under.
        m_AnchoredPosition = local.xy() - m_WrittenReference;
        m_WrittenLocal = local;
    }
}

void RectTransform::WriteTransform() {
    SyncFromTransform();
    Vector2 ref = AnchorReference();
    Vector3 local = transform()->localPosition();
    Vector3 want{ref.x + m_AnchoredPosition.x, ref.y + m_AnchoredPosition.y, local.z};
    if (want != local) transform()->SetLocalPosition(want);
    m_WrittenLocal = want;
    m_WrittenReference = ref;
}

void RectTransform::RelayoutSubtree() {
    WriteTransform();
    // Children under a plain object do not depend on this rectangle.
    for (Transform* ch : transform()->children())
        if (auto* r = ch->gameObject()->GetComponent<RectTransform>()) r->RelayoutSubtree();
}

void RectTransform::ChangedShape() { RelayoutSubtree(); }

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncFromTransform();
    m_AnchoredPosition = v;
    WriteTransform();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == m_AnchorMin) return;
    SyncFromTransform();
    m_AnchorMin = v;
    ChangedShape();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == m_AnchorMax) return;
    SyncFromTransform();
    m_AnchorMax = v;
    ChangedShape();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == m_AnchorMin && max == m_AnchorMax) return;
    SyncFromTransform();
    m_AnchorMin = min;
    m_AnchorMax = max;
    ChangedShape();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == m_Pivot) return;
    SyncFromTransform();
    m_Pivot = v;
    ChangedShape();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == m_SizeDelta) return;
    SyncFromTransform();
    m_SizeDelta = v;
    ChangedShape();
}

void RectTransform::SetDrivenSize(bool driven, Vector2 size) {
    if (driven == m_Driven && size == m_DrivenSize) return;
    SyncFromTransform();
    m_Driven = driven;
    m_DrivenSize = size;
    ChangedShape();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - m_SizeDelta.x * m_Pivot.x, ap.y - m_SizeDelta.y * m_Pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + m_SizeDelta.x * (1.f - m_Pivot.x), ap.y + m_SizeDelta.y * (1.f - m_Pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(m_SizeDelta - d);
    SetAnchoredPosition({ap.x + d.x * (1.f - m_Pivot.x), ap.y + d.y * (1.f - m_Pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(m_SizeDelta + d);
    SetAnchoredPosition({ap.x + d.x * m_Pivot.x, ap.y + d.y * m_Pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 ps = parentRect() ? parentRect()->rect().size() : Vector2::zero();
    Vector2 sd = m_SizeDelta;
    if (axis == Axis::Horizontal) sd.x = size - ps.x * (m_AnchorMax.x - m_AnchorMin.x);
    else sd.y = size - ps.y * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(sd);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSizeDelta(size);
    SetAnchoredPosition(pos);
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    c[0] = t->TransformPoint({r.xMin(), r.yMin(), 0.f});
    c[1] = t->TransformPoint({r.xMin(), r.yMax(), 0.f});
    c[2] = t->TransformPoint({r.xMax(), r.yMax(), 0.f});
    c[3] = t->TransformPoint({r.xMax(), r.yMin(), 0.f});
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

bool RectTransform::GetScreenRect(Rect& out) const {
    ScreenFrame f = ScreenFrame::Of(transform(), rootCanvas());
    if (!f.valid) return false;
    out = f.ScreenBounds(rect());
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    return ScreenFrame::Of(transform(), rootCanvas()).ToLocal(screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

bool RectTransform::ScreenDeltaToParentDelta(Vector2 screenDelta, Vector2& out) const {
    Transform* p = transform()->parent();
    if (!p) {
        out = screenDelta;
        return true;
    }
    return ScreenFrame::Of(p, rootCanvas()).DeltaToLocal(screenDelta, out);
}
