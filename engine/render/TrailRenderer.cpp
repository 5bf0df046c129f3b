#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderContext.h"

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    while (!m_Points.empty() && now - m_Points.front().born > time) m_Points.pop_front();
    if (!emitting) return;
    Vector3 p = transform()->position();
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
    const Color tint = FinalColor();
    const float now = Time::time();
    const size_t n = m_Points.size();
    static thread_local std::vector<Vector2> scr;
    static thread_local std::vector<float> ppu;
    scr.resize(n);
    ppu.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vector3 c = ctx.ToCamera(m_Points[i].pos);
        scr[i] = ctx.ToScreen(c);
        ppu[i] = ctx.PixelsPerUnit(c.z);
    }
    int base = ctx.device.nextIndex();
    for (size_t i = 0; i < n; ++i) {
        // Age 0 at the head (newest point), 1 at the tail.
        float age = time > 0.f ? Mathf::Clamp01((now - m_Points[i].born) / time) : 1.f;
        if (i == n - 1) age = 0.f;
        Vector2 d = (i + 1 < n ? scr[i + 1] : scr[i]) - (i > 0 ? scr[i - 1] : scr[i]);
        Vector2 nrm = Vector2(-d.y, d.x).normalized();
        float w = Mathf::Lerp(startWidth, endWidth, age) * 0.5f * ppu[i];
        Color c = Color::Lerp(startColor, endColor, age);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        RGBA8 col = RGBA8::From(c);
        ctx.device.Push(scr[i].x + nrm.x * w, scr[i].y + nrm.y * w, col);
        ctx.device.Push(scr[i].x - nrm.x * w, scr[i].y - nrm.y * w, col);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        int a = base + static_cast<int>(i) * 2;
        ctx.device.Tri(a, a + 1, a + 3);
        ctx.device.Tri(a, a + 3, a + 2);
    }
}
