// A circle of `radius` around the collider's offset, in the object's local
// units (scaled by the larger of the object's x and y scale). The radius can
// be changed every frame (a ball growing in) without ending its contacts.
#pragma once
#include "engine/physics/Collider2D.h"

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}
    explicit CircleCollider2D(float radius) : Collider2D(Kind::Circle), m_Radius(radius) {}

    float radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Frame& frame, ColliderShapeBuffer& out) const override;

private:
    float m_Radius = 0.5f;
};
