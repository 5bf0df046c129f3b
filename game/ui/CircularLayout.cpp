/*
 * Sets the children's local positions along an arc around the pivot point. Arrange reads the child
 * list and the rectangle afresh on each pass, so added children and size changes take effect on
 * the next one.
 */
#include "game/ui/CircularLayout.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

float CircularLayout::ChildAngle(int i, int n, float angleDegrees, float offsetDegrees) {
    const float offset = offsetDegrees * std::numbers::pi_v<float> / 180.f;
    // Also keeps the division by n - 1 below from dividing by zero.
    if (n <= 1) return offset;
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(n - 1);
    // Five children over 180 degrees with no offset stand at 0, 45, 90, 135 and 180 degrees, so
    // both ends of the arc are taken.
    return static_cast<float>(i) * step * (angleDegrees / 360.f) + offset;
}

void CircularLayout::Arrange() {
    Transform* own = transform();
    m_RectTr = gameObject()->GetComponent<RectTransform>();
    m_Children.clear();
    for (int i = 0; i < own->childCount(); ++i) m_Children.push_back(own->GetChild(i));
    const int n = static_cast<int>(m_Children.size());
    if (n == 0) return;
    // Without a RectTransform the arc is centred on the object's local origin.
    Vector2 p{0.f, 0.f};
    if (m_RectTr) {
        const Rect r = m_RectTr->rect();
        switch (m_Pivot) {
            case CircularPivot::CENTER: p = r.center(); break;
            case CircularPivot::TOP_LEFT: p = {r.xMin(), r.yMax()}; break;
            case CircularPivot::TOP_RIGHT: p = {r.xMax(), r.yMax()}; break;
            case CircularPivot::BOTTOM_LEFT: p = {r.xMin(), r.yMin()}; break;
            case CircularPivot::BOTTOM_RIGHT: p = {r.xMax(), r.yMin()}; break;
        }
    }
    for (int i = 0; i < n; ++i) {
        Transform* child = m_Children[static_cast<size_t>(i)];
        const float angle = ChildAngle(i, n, m_Angle, m_Offset);
        child->SetLocalPosition({m_Radius * std::cos(angle) + p.x, m_Radius * std::sin(angle) + p.y, child->localPosition().z});
        // The 90 degrees turn the child's up axis outwards: a child straight above the pivot gets
        // no rotation.
        if (m_OrientToPivot) child->SetLocalEulerAngles({0.f, 0.f, angle * 180.f / std::numbers::pi_v<float> - 90.f});
    }
}
