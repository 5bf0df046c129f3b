/*
 * Lines up an element's active children along a main axis and aligns them on the other. SetLayout
 * first collects the children and their sizes, then places them one after another with a cursor;
 * AlignX and AlignY give the share of the free room that goes before them.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
// 0 = start (left or top), 0.5 = centre, 1 = end, for each axis of an alignment.
float AlignX(TextAlign a) {
    switch (a) {
        case TextAlign::UpperCenter: case TextAlign::MiddleCenter: case TextAlign::LowerCenter: return 0.5f;
        case TextAlign::UpperRight: case TextAlign::MiddleRight: case TextAlign::LowerRight: return 1.f;
        default: return 0.f;
    }
}
float AlignY(TextAlign a) {
    switch (a) {
        case TextAlign::MiddleLeft: case TextAlign::MiddleCenter: case TextAlign::MiddleRight: return 0.5f;
        case TextAlign::LowerLeft: case TextAlign::LowerCenter: case TextAlign::LowerRight: return 1.f;
        default: return 0.f;
    }
}
}  // namespace

void LayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> items;
    for (Transform* ch : transform()->children()) {
        GameObject* g = ch->gameObject();
        if (!g->activeSelf() || g->GetComponent<LayoutIgnore>()) continue;
        if (auto* r = g->GetComponent<RectTransform>()) items.push_back(r);
    }
    // This also keeps items.size() - 1 below from wrapping round, as it is unsigned.
    if (items.empty()) return;

    const bool row = axis == Axis::Horizontal;
    Rect area = self->rect();
    float mainRoom = row ? area.width - padding.left - padding.right : area.height - padding.top - padding.bottom;
    float crossRoom = row ? area.height - padding.top - padding.bottom : area.width - padding.left - padding.right;

    std::vector<Vector2> sizes;
    float total = spacing * static_cast<float>(items.size() - 1);
    for (RectTransform* r : items) {
        Vector2 s = r->size();
        if (stretchChildren) (row ? s.y : s.x) = crossRoom;
        sizes.push_back(s);
        total += row ? s.x : s.y;
    }

    float mainAlign = row ? AlignX(childAlignment) : AlignY(childAlignment);
    float crossAlign = row ? AlignY(childAlignment) : AlignX(childAlignment);
    // Children of 100 and 40 with spacing 10 total 150, so in a room of 300 the cursor starts at
    // 0, 75 or 150. A total larger than the room gives a negative start when centred or
    // end-aligned.
    float cursor = (mainRoom - total) * mainAlign;
    for (size_t i = 0; i < items.size(); ++i) {
        RectTransform* r = items[i];
        Vector2 s = sizes[i];
        float mainSize = row ? s.x : s.y, crossSize = row ? s.y : s.x;
        float crossPos = (crossRoom - crossSize) * crossAlign;
        // Distances of the child's top-left corner from the area's top-left corner.
        float left = padding.left + (row ? cursor : crossPos);
        float top = padding.top + (row ? crossPos : cursor);
        // With both anchors on one point the size delta is the size itself.
        r->SetAnchors({0, 1}, {0, 1});
        r->SetSizeDelta(s);
        Vector2 pv = r->pivot();
        // The position is the pivot's and y runs upwards: left 20, top 10, size 100 by 40 and a
        // central pivot give (70, -30).
        r->SetAnchoredPosition({left + pv.x * s.x, -(top + (1.f - pv.y) * s.y)});
        cursor += mainSize + spacing;
    }
}
