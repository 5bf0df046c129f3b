/*
 * Turns a radius and the collider's frame into one Box2D circle, refreshed through ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld_internal.h"

void CircleCollider2D::SetRadius(float radius) {
    radius = std::max(radius, 0.f);
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Frame& frame, ColliderShapeBuffer& out) const {
    // A Box2D circle cannot become an ellipse: radius 0.5 under scale (2, 3) becomes 1.5.
    const float scale = std::max(frame.axisX.magnitude(), frame.axisY.magnitude());
    out.type = ColliderShapeBuffer::Type::Circle;
    out.circle.m_p = ToB2(frame.Map(offset()));
    out.circle.m_radius = std::max(m_Radius * scale, kMinShapeSize);
}
