// A fading ribbon behind a moving object (the balls' trails). Points are
// recorded in world space after every frame's movement and dropped after
// `time` seconds of game time; the ribbon narrows and fades towards its tail.
#pragma once
#include <deque>

#include "engine/render/Renderer.h"

class TrailRenderer : public Renderer {
public:
    // Under the object it follows, and without a shadow.
    TrailRenderer() { sortingOrder = -1; castShadows = false; }

    float time = 0.3f;               // seconds a point lives
    float startWidth = 0.4f;         // world units at the head
    float endWidth = 0.f;            // at the tail
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;  // world units between recorded points
    // While false no new point is recorded; existing ones still fade out.
    bool emitting = true;

    // Forgets every point (after a teleport, or when a pooled ball is reused).
    void Clear() { m_Points.clear(); }
    int positionCount() const { return static_cast<int>(m_Points.size()); }
    Vector3 GetPosition(int i) const { return m_Points[static_cast<size_t>(i)].pos; }

    void LateUpdate() override;
    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;
    float cullRadius() const override;

private:
    struct Point {
        Vector3 pos;
        float born;
    };
    std::deque<Point> m_Points;
};
