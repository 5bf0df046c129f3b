#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld_internal.h"

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_Points = std::move(points);
    m_Reported = false;
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    radius = std::max(radius, 0.f);
    if (radius == m_EdgeRadius) return;
    m_EdgeRadius = radius;
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Frame& frame, ColliderShapeBuffer& out) const {
    // Points closer than Box2D's tolerance would make degenerate segments.
    std::vector<b2Vec2> pts;
    pts.reserve(m_Points.size());
    for (const Vector2& p : m_Points) {
        const b2Vec2 q = ToB2(frame.Map(p));
        if (pts.empty() || b2DistanceSquared(q, pts.back()) > 4.f * b2_linearSlop * b2_linearSlop) pts.push_back(q);
    }
    if (pts.size() < 2) {
        out.type = ColliderShapeBuffer::Type::None;
        if (!m_Reported) {
            m_Reported = true;
            Debug::LogError(Format("EdgeCollider2D on \"{0}\": {1} distinct point(s), at least 2 are needed; it has no shape",
                                   gameObject()->name(), pts.size()));
        }
        return;
    }
    const float scale = std::max(frame.axisX.magnitude(), frame.axisY.magnitude());
    const float radius = std::max(m_EdgeRadius * scale, b2_polygonRadius);
    out.type = ColliderShapeBuffer::Type::Edges;
    const size_t n = pts.size();
    if (n == 2) {
        out.edges.resize(1);
        out.edges[0].SetTwoSided(pts[0], pts[1]);
        out.edges[0].m_radius = radius;
        return;
    }
    // A line of separate two-sided segments would catch a rolling ball on
    // every joint. Each segment is instead a pair of one-sided edges, one per
    // face, that know their neighbours, with round caps at the two ends.
    out.edges.resize(2 * (n - 1));
    for (size_t i = 0; i + 1 < n; ++i) {
        const b2Vec2 a = pts[i], b = pts[i + 1];
        const b2Vec2 before = i > 0 ? pts[i - 1] : a - (b - a);
        const b2Vec2 after = i + 2 < n ? pts[i + 2] : b + (b - a);
        out.edges[2 * i].SetOneSided(before, a, b, after);
        out.edges[2 * i + 1].SetOneSided(after, b, a, before);
        out.edges[2 * i].m_radius = out.edges[2 * i + 1].m_radius = radius;
    }
    out.caps.resize(2);
    out.caps[0].m_p = pts.front();
    out.caps[1].m_p = pts.back();
    out.caps[0].m_radius = out.caps[1].m_radius = radius;
}
