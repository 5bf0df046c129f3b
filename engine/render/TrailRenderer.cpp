/*
 * Records where an object has been and draws the path as a strip of triangles facing the screen.
 * LateUpdate keeps a queue of timed world positions, oldest first; Draw walks it from the newest
 * point back, shortens it into m_Drawn, projects it and pushes two vertices per point. The bounds
 * and the cull radius are computed from the recorded points, not the shortened ribbon.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderContext.h"

void TrailRenderer::LateUpdate() {
    // Points are in order of birth, so dropping from the front is enough. It happens even when not
    // emitting, which lets a stopped trail run out.
    const float now = Time::time();
    while (!m_Points.empty() && now - m_Points.front().born > time) m_Points.pop_front();
    if (!emitting) return;
    Vector3 p = transform()->position();
    // Measured from the last but one point, because the last is the moving head. With a spacing of
    // 0.1, a head at 0.08 stays in place once the object reaches 0.12, and a new head is added.
    if (m_Points.size() >= 2 && Vector3::Distance(m_Points[m_Points.size() - 2].pos, p) < minVertexDistance) {
        // Too close to the last kept point: move the head instead of adding one.
        m_Points.back() = {p, now};
        return;
    }
    m_Points.push_back({p, now});
}

Bounds TrailRenderer::bounds() const {
    if (m_Points.empty()) return Bounds(transform()->position(), Vector3::zero());
    Bounds b(m_Points.front().pos, Vector3::zero());
    for (auto& p : m_Points) b.Encapsulate(p.pos);
    float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vector3(w, w, 0);
    return b;
}

float TrailRenderer::cullRadius() const {
    Vector3 o = transform()->position();
    float r = 0.f;
    for (auto& p : m_Points) r = std::max(r, Vector3::Distance(o, p.pos));
    return r + std::max(startWidth, endWidth);
}

void TrailRenderer::Draw(RenderContext& ctx) {
    if (ctx.shadowPass || m_Points.size() < 2 || !QualitySettings::trailsEnabled()) return;
    Color tint = FinalColor();
    if (colorSource) {
        const Color k = colorSource->FinalColor();
        tint = {tint.r * k.r, tint.g * k.g, tint.b * k.b, tint.a * k.a};
    }
    const float now = Time::time();
    // From the head back: the fade follows the points' age, or the length
    // drawn when that comes first; past maxLength the ribbon ends.
    m_Drawn.clear();
    float along = 0.f;
    for (size_t k = m_Points.size(); k-- > 0;) {
        const Point& p = m_Points[k];
        // The head counts as new even when recording has stopped.
        float age = k + 1 == m_Points.size() ? 0.f : (time > 0.f ? Mathf::Clamp01((now - p.born) / time) : 1.f);
        if (!m_Drawn.empty()) {
            const Vector3 prev = m_Drawn.back().pos;
            const float seg = Vector3::Distance(prev, p.pos);
            if (maxLength > 0.f && along + seg >= maxLength) {
                // With maxLength 2, 1.5 already covered and a segment of 1, f is 0.5: the ribbon
                // ends halfway along it, fully faded.
                const float f = seg > 0.f ? (maxLength - along) / seg : 0.f;
                m_Drawn.push_back({Vector3::Lerp(prev, p.pos, f), 1.f});
                break;
            }
            along += seg;
        }
        float t = maxLength > 0.f ? std::max(age, along / maxLength) : age;
        m_Drawn.push_back({p.pos, t});
    }
    const size_t n = m_Drawn.size();
    if (n < 2) return;
    // Scratch space shared by all trails on a thread and overwritten on each draw.
    static thread_local std::vector<Vector2> scr;
    static thread_local std::vector<float> ppu;
    scr.resize(n);
    ppu.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vector3 c = ctx.ToCamera(m_Drawn[i].pos);
        scr[i] = ctx.ToScreen(c);
        ppu[i] = ctx.PixelsPerUnit(c.z);
    }
    int base = ctx.device.nextIndex();
    for (size_t i = 0; i < n; ++i) {
        const float t = m_Drawn[i].t;
        // The direction runs between both neighbours, which smooths bends; the two ends use their
        // single neighbour.
        Vector2 d = (i + 1 < n ? scr[i + 1] : scr[i]) - (i > 0 ? scr[i - 1] : scr[i]);
        Vector2 nrm = Vector2(-d.y, d.x).normalized();
        float w = Mathf::Lerp(startWidth, endWidth, t) * 0.5f * ppu[i];
        Color c = Color::Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        RGBA8 col = RGBA8::From(c);
        ctx.device.Push(scr[i].x + nrm.x * w, scr[i].y + nrm.y * w, col);
        ctx.device.Push(scr[i].x - nrm.x * w, scr[i].y - nrm.y * w, col);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Point i owns vertices 2i and 2i + 1, so each quad shares an edge with the next and
        // leaves no gap.
        int a = base + static_cast<int>(i) * 2;
        ctx.device.Tri(a, a + 1, a + 3);
        ctx.device.Tri(a, a + 3, a + 2);
    }
}
