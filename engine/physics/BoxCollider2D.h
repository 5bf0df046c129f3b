// A rectangle of `size` centred on the collider's offset, in the object's
// local units: walls, cup sides, gate triggers, and the ramps and thin
// segments of a level (a turned, thin box).
#pragma once
#include "engine/physics/Collider2D.h"

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::Box) {}
    explicit BoxCollider2D(const Vector2& size) : Collider2D(Kind::Box), m_Size(size) {}

    Vector2 size() const { return m_Size; }
    void SetSize(const Vector2& size);

protected:
    void BuildShapes(const Frame& frame, ColliderShapeBuffer& out) const override;

private:
    Vector2 m_Size{1.f, 1.f};
};
