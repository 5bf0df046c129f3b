// A line through `points` (object local units), solid on both sides: slides
// and broken ramps. `edgeRadius` rounds and thickens it. Fewer than two
// distinct points make no shape (logged as an error).
#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D() : Collider2D(Kind::Edge) {}

    const std::vector<Vector2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);
    float edgeRadius() const { return m_EdgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(const Frame& frame, ColliderShapeBuffer& out) const override;

private:
    std::vector<Vector2> m_Points{{-0.5f, 0.f}, {0.5f, 0.f}};
    float m_EdgeRadius = 0.f;
    mutable bool m_Reported = false;  // the missing shape was logged
};
