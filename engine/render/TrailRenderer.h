// A fading ribbon behind a moving object (the balls' trails). Points are
// recorded in world space after every frame's movement and dropped after
// `time` seconds of game time; the ribbon narrows and fades towards its tail,
// and is never drawn longer than `maxLength` (however fast the object goes).
#pragma once
#include <deque>
#include <vector>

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
    // The longest ribbon drawn, world units from the head (0: as long as `time` makes it).
    float maxLength = 0.f;
    // When set, start and end colours are multiplied by this renderer's colour
    // (a ball's trail takes the ball's colour, whatever its skin).
    const Renderer* colorSource = nullptr;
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
    // What is drawn: from the head back, cut at maxLength; t = 0 at the head, 1 at the tail.
    struct DrawPoint {
        Vector3 pos;
        float t;
    };
    std::vector<DrawPoint> m_Drawn;
};
