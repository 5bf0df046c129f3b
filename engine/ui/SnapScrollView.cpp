/*
 * Lays entries out in a line, keeps their centre distances in m_Centres, and moves the content so
 * that the entry at m_Position sits in the viewport's centre. Arrange rebuilds the distances and
 * Apply turns the position into a content offset and raises the change event. While arranging,
 * Update slides towards m_Target unless a drag is on; a drag moves m_Position directly, and its
 * release only picks a new target for Update to reach.
 */
#include "engine/ui/SnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

RectTransform* SnapScrollView::Content() {
    if (!content)
        for (Transform* ch : transform()->children())
            if (auto* r = RectTransform::Of(ch->gameObject())) {
                content = r;
                break;
            }
    return content.get();
}

// Arranges first, so the count reflects the entries active now, at the price of moving them into
// place.
int SnapScrollView::entryCount() {
    Arrange();
    return static_cast<int>(m_Centres.size());
}

void SnapScrollView::Arrange() {
    m_Centres.clear();
    RectTransform* c = Content();
    if (!c) return;
    // Anchored centre to centre, a content offset of zero puts the first entry in the viewport's
    // middle.
    c->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    c->SetPivot({0.5f, 0.5f});
    const bool h = axis == Axis::Horizontal;
    float cursor = 0.f, prevHalf = 0.f;
    for (Transform* ch : c->transform()->children()) {
        GameObject* g = ch->gameObject();
        auto* r = RectTransform::Of(g);
        if (!r || !g->activeSelf()) continue;
        // Read before the anchors change and written back as the size delta, so an entry that was
        // stretched keeps its size.
        Vector2 size = r->size();
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta(size);
        r->SetPivot({0.5f, 0.5f});
        float half = (h ? size.x : size.y) * 0.5f;
        // Entries 100 and 200 wide with spacing 10 get centres 0 and 50 + 10 + 100 = 160.
        if (!m_Centres.empty()) cursor += prevHalf + spacing + half;
        prevHalf = half;
        m_Centres.push_back(cursor);
        r->SetAnchoredPosition(h ? Vector2{cursor, 0.f} : Vector2{0.f, -cursor});
    }
    // Entries may have gone since the last pass; the clamp keeps m_Target a valid index wherever
    // m_Centres is not empty.
    if (!m_Centres.empty()) m_Target = std::clamp(m_Target, 0, static_cast<int>(m_Centres.size()) - 1);
}

int SnapScrollView::NearestIndex(float pos) const {
    int best = -1;
    float bestD = 0.f;
    for (size_t i = 0; i < m_Centres.size(); ++i) {
        float d = std::fabs(m_Centres[i] - pos);
        // The strict comparison gives a tie to the earlier entry; an empty list yields -1.
        if (best < 0 || d < bestD) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    return best;
}

void SnapScrollView::Apply() {
    if (RectTransform* c = Content()) c->SetAnchoredPosition(axis == Axis::Horizontal ? Vector2{-m_Position, 0.f} : Vector2{0.f, m_Position});
    int centred = NearestIndex(m_Position);
    if (centred != m_Centred) {
        // Stored before the event, so a listener that reads centredIndex() sees the new entry.
        m_Centred = centred;
        onCentredEntryChanged.Invoke(centred);
    }
}

void SnapScrollView::StartArranging() {
    m_Arranging = true;
    Arrange();
    Apply();
}

void SnapScrollView::StopArranging() {
    m_Arranging = false;
    m_Dragging = false;
    m_Velocity = 0.f;
}

void SnapScrollView::ScrollTo(int index, bool animate) {
    Arrange();
    if (m_Centres.empty()) return;
    m_Target = std::clamp(index, 0, static_cast<int>(m_Centres.size()) - 1);
    m_Velocity = 0.f;
    // Only an arranging list slides; a frozen one jumps.
    if (!animate || !m_Arranging) {
        m_Dragging = false;
        m_Position = m_Centres[static_cast<size_t>(m_Target)];
    }
    Apply();
}

void SnapScrollView::Next() { ScrollTo(m_Target + 1, true); }
void SnapScrollView::Previous() { ScrollTo(m_Target - 1, true); }

bool SnapScrollView::isSettled() const {
    if (m_Dragging) return false;
    if (m_Centres.empty()) return true;
    // Exact equality works because Update and ScrollTo assign the centre itself at the end of a
    // move.
    return m_Position == m_Centres[static_cast<size_t>(m_Target)];
}

void SnapScrollView::Update() {
    if (!m_Arranging) return;
    Arrange();
    if (m_Centres.empty()) return;
    if (m_Dragging) {
        // A finger that stopped moving before letting go carries no flick.
        if (Time::frameCount() - m_LastDragFrame > 2) m_Velocity = 0.f;
        return;
    }
    float goal = m_Centres[static_cast<size_t>(m_Target)];
    float dt = Time::unscaledDeltaTime();
    // The exponential makes the slide independent of frame rate: at speed 12 and 1/60 s a step
    // covers 1 - exp(-0.2), about 18% of the remaining way.
    m_Position += (goal - m_Position) * (1.f - std::exp(-snapSpeed * dt));
    // The curve alone only approaches the goal, so the last half unit is jumped.
    if (std::fabs(goal - m_Position) < 0.5f) m_Position = goal;
    Apply();
}

void SnapScrollView::OnDisable() {
    // m_Arranging is left as it is; only the drag in progress is dropped.
    m_Dragging = false;
    m_Velocity = 0.f;
}

void SnapScrollView::OnBeginDrag(const PointerEventData&) {
    if (!m_Arranging) return;
    Arrange();
    m_Dragging = true;
    m_Velocity = 0.f;
    m_LastDragFrame = Time::frameCount();
}

void SnapScrollView::OnDrag(const PointerEventData& e) {
    if (!m_Dragging) return;
    RectTransform* c = Content();
    Vector2 d;
    if (!c || !c->ScreenDeltaToParentDelta(e.delta, d)) return;
    // Dragging right pulls earlier entries into view; dragging up, later ones.
    float along = axis == Axis::Horizontal ? -d.x : d.y;
    // Past either end the list follows the finger at half speed.
    if (m_Position < 0.f || m_Position > MaxPosition()) along *= 0.5f;
    m_Position += along;
    // The floor keeps a zero frame time from dividing the velocity by zero.
    float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
    // Averaging with the previous value smooths out uneven pointer steps.
    m_Velocity = m_Velocity * 0.5f + (along / dt) * 0.5f;
    m_LastDragFrame = Time::frameCount();
    Apply();
}

void SnapScrollView::OnEndDrag(const PointerEventData&) {
    if (!m_Dragging) return;
    m_Dragging = false;
    if (Time::frameCount() - m_LastDragFrame > 2) m_Velocity = 0.f;
    // With centres 0, 160 and 320, a release at 100 with velocity 1000 and flickTime 0.15 aims at
    // 250 and picks the entry at 320.
    int target = NearestIndex(m_Position + m_Velocity * flickTime);
    if (target >= 0) m_Target = target;
    m_Velocity = 0.f;
}
