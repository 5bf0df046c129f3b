/*
 * Keeps the list of enabled renderers and supplies the default material, bounds and culling
 * behaviour. Each renderer remembers its own slot in the list, which makes leaving it
 * constant-time. RenderSystem walks that list every frame through Active().
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
std::vector<Renderer*>& ActiveList() {
    static std::vector<Renderer*> v;
    return v;
}
}  // namespace

const std::vector<Renderer*>& Renderer::Active() { return ActiveList(); }

// Takes the renderer off the list even if it was never disabled, so no dangling pointer stays
// behind.
Renderer::~Renderer() { OnDisable(); }

void Renderer::OnEnable() {
    if (m_ActiveSlot != SIZE_MAX) return;
    m_ActiveSlot = ActiveList().size();
    ActiveList().push_back(this);
}

void Renderer::OnDisable() {
    if (m_ActiveSlot == SIZE_MAX) return;
    auto& v = ActiveList();
    Renderer* last = v.back();
    // The last entry moves into the gap: removing A from A, B, C leaves C, B. If this renderer is
    // itself last, its slot is rewritten here, so SIZE_MAX must be assigned afterwards.
    v[m_ActiveSlot] = last;
    last->m_ActiveSlot = m_ActiveSlot;
    v.pop_back();
    m_ActiveSlot = SIZE_MAX;
}

const MaterialPtr& Renderer::material() {
    // SetSharedMaterial clears the flag, so the next call after it copies again.
    if (!m_OwnsInstance) {
        m_SharedMaterial = m_SharedMaterial ? m_SharedMaterial->Clone() : Material::Create("Material");
        m_OwnsInstance = true;
    }
    return m_SharedMaterial;
}

Color Renderer::FinalColor() const {
    Color m = m_SharedMaterial ? m_SharedMaterial->color() : Color::white();
    return {m.r * color.r, m.g * color.g, m.b * color.b, m.a * color.a};
}

const std::string& Renderer::textureName() const {
    static const std::string none;
    return m_SharedMaterial ? m_SharedMaterial->texture() : none;
}

Bounds Renderer::bounds() const {
    Rect r = localRect();
    const Transform* t = transform();
    Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}};
    Bounds b(t->TransformPoint(corners[0]), Vector3::zero());
    for (int i = 1; i < 4; ++i) b.Encapsulate(t->TransformPoint(corners[i]));
    return b;
}

// Distance to the farthest corner, so it holds at any rotation: a unit square scaled (2, 1) gives
// sqrt(1 + 0.25), about 1.12. The absolute values handle mirrored scales.
float Renderer::cullRadius() const {
    Rect r = localRect();
    Vector3 s = transform()->lossyScale();
    float ex = std::max(std::fabs(r.xMin()), std::fabs(r.xMax())) * std::fabs(s.x);
    float ey = std::max(std::fabs(r.yMin()), std::fabs(r.yMax())) * std::fabs(s.y);
    return std::sqrt(ex * ex + ey * ey);
}
