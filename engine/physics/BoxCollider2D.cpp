/*
 * Turns a size and the collider's frame into one Box2D polygon, and asks the base class to update
 * the fixtures when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld_internal.h"

void BoxCollider2D::SetSize(const Vector2& size) {
    const Vector2 s{std::max(size.x, 0.f), std::max(size.y, 0.f)};
    if (s == m_Size) return;
    m_Size = s;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Frame& frame, ColliderShapeBuffer& out) const {
    const Vector2 centre = frame.Map(offset());
    const Vector2 halfX = frame.axisX * (m_Size.x * 0.5f);
    const Vector2 halfY = frame.axisY * (m_Size.y * 0.5f);
    // The box turns with its object; a mirrored axis gives the same rectangle.
    const float angle = frame.axisX.sqrMagnitude() > 0.f ? std::atan2(frame.axisX.y, frame.axisX.x) : 0.f;
    out.type = ColliderShapeBuffer::Type::Polygon;
    // SetAsBox takes half extents: width 2 on an object scaled by 3 gives 3. The minimum keeps a
    // zero size from producing a degenerate polygon.
    out.polygon.SetAsBox(std::max(halfX.magnitude(), kMinShapeSize), std::max(halfY.magnitude(), kMinShapeSize), ToB2(centre), angle);
}
