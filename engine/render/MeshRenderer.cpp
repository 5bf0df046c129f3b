/*
 * Draws the mesh held by its object's MeshFilter and reports the space it takes up. Draw takes
 * each vertex through camera space to the screen, tints it and queues it in the device, one
 * sub-mesh at a time. The first material is set through SetSharedMaterial and the others sit in
 * m_Extra, so the material methods join the two.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderContext.h"

std::vector<MaterialPtr> MeshRenderer::sharedMaterials() const {
    std::vector<MaterialPtr> all;
    if (!sharedMaterial() && m_Extra.empty()) return all;
    // A null first material is kept when others follow, so that entry i still belongs to sub-mesh
    // i.
    all.push_back(sharedMaterial());
    all.insert(all.end(), m_Extra.begin(), m_Extra.end());
    return all;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    m_Extra.clear();
    SetSharedMaterial(materials.empty() ? nullptr : materials.front());
    if (materials.size() > 1) m_Extra.assign(materials.begin() + 1, materials.end());
}

int MeshRenderer::materialCount() const {
    if (!m_Extra.empty()) return 1 + static_cast<int>(m_Extra.size());
    return sharedMaterial() ? 1 : 0;
}

// Looks the filter up again when the cached one is gone or being destroyed. The result can be
// null, so callers check it.
MeshFilter* MeshRenderer::Filter() const {
    if (MeshFilter* f = m_Filter.get(); f && !f->IsDestroying()) return f;
    m_Filter.Reset(gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr);
    return m_Filter.get();
}

void MeshRenderer::Draw(RenderContext& ctx) {
    MeshFilter* filter = Filter();
    if (!filter) return;
    const Mesh* mesh = ctx.shadowPass && filter->shadowMesh ? filter->shadowMesh.get() : filter->sharedMesh().get();
    if (!mesh || mesh->vertices.empty()) return;
    // The object's frame in camera space (Frame adds the shadow's offset in the shadow pass).
    const ObjectFrame f = ctx.Frame(transform());
    // Scaling the axes once here leaves only a weighted sum per vertex. The z axis is rebuilt as
    // the cross product of x and y.
    const Vector3 o = f.origin, ax = f.axisX * f.scale.x, ay = f.axisY * f.scale.y,
                  az = Vector3::Cross(f.axisX, f.axisY) * f.scale.z;
    const int subs = std::max(mesh->subMeshCount(), 1);
    const std::vector<MaterialPtr> mats = m_Extra.empty() ? std::vector<MaterialPtr>{} : sharedMaterials();
    for (int s = 0; s < subs; ++s) {
        const std::vector<int>& idx = mesh->GetIndices(s);
        if (idx.empty()) continue;
        Color k = color;
        if (!mats.empty()) {
            // Sub-meshes beyond the last material reuse it: three sub-meshes with two materials
            // take 0, 1 and 1.
            const MaterialPtr& m = mats[static_cast<size_t>(std::min(s, static_cast<int>(mats.size()) - 1))];
            if (m) k = Color(k.r * m->color().r, k.g * m->color().g, k.b * m->color().b, k.a * m->color().a);
        } else {
            k = FinalColor();
        }
        // White leaves the vertex colours as they are, overriding any material colour chosen
        // above.
        if (bakedColors) k = Color::white();
        const bool plain = k == Color::white();
        int base = 0;
        const size_t n = mesh->vertices.size();
        // An array shorter than the vertex list is ignored as a whole, which keeps the reads below
        // in range.
        const bool hasColors = mesh->colors.size() >= n, hasUv = mesh->uv.size() >= n;
        const RGBA8 shadowOn = RGBA8::From(ctx.Tint(Color::white())), shadowOff = RGBA8::From(ctx.Tint(Color(1, 1, 1, 0)));
        Vertex2D* v = ctx.device.Append(static_cast<int>(n), base);
        for (size_t i = 0; i < n; ++i) {
            const Vector3& p = mesh->vertices[i];
            const Vector2 sp = ctx.ToScreen(o + ax * p.x + ay * p.y + az * p.z);
            RGBA8 c = hasColors ? mesh->colors[i] : RGBA8{};
            if (ctx.shadowPass) {
                // Only whether a vertex has any alpha matters here; its own colour is dropped.
                c = c.a > 0 ? shadowOn : shadowOff;
            } else if (!plain) {
                // Clamping the factors keeps the products within a byte; 200 at 0.5 gives 100.
                c = {static_cast<uint8_t>(c.r * Mathf::Clamp01(k.r) + 0.5f), static_cast<uint8_t>(c.g * Mathf::Clamp01(k.g) + 0.5f),
                     static_cast<uint8_t>(c.b * Mathf::Clamp01(k.b) + 0.5f), static_cast<uint8_t>(c.a * Mathf::Clamp01(k.a) + 0.5f)};
            }
            const Vector2 uv = hasUv ? mesh->uv[i] : Vector2{};
            v[i] = {sp.x, sp.y, c.r, c.g, c.b, c.a, uv.x, uv.y};
        }
        // The test on i + 2 drops an incomplete last triangle: 7 indices give two.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) ctx.device.Tri(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
    }
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* filter = Filter();
    if (!filter || !filter->sharedMesh()) return Bounds(transform()->position(), Vector3::zero());
    const Bounds local = filter->sharedMesh()->bounds();
    const Transform* t = transform();
    const Vector3 mn = local.min(), mx = local.max();
    Bounds b(t->TransformPoint(mn), Vector3::zero());
    // The bits of i pick the corner: 5 takes the largest x and z and the smallest y. All eight are
    // needed because a rotation can make any of them outermost.
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(t->TransformPoint(Vector3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z)));
    return b;
}

// Measures from the object's origin, not the box's centre, so turning the object doesn't change
// the result. With x from -1 to 3, y from -4 to 4, flat z and scale 1, the radius is sqrt(9 + 16)
// = 5.
float MeshRenderer::cullRadius() const {
    MeshFilter* filter = Filter();
    if (!filter || !filter->sharedMesh()) return 0.f;
    const Bounds local = filter->sharedMesh()->bounds();
    const Vector3 mn = local.min(), mx = local.max(), s = transform()->lossyScale();
    const float ex = std::max(std::fabs(mn.x), std::fabs(mx.x)) * std::fabs(s.x);
    const float ey = std::max(std::fabs(mn.y), std::fabs(mx.y)) * std::fabs(s.y);
    const float ez = std::max(std::fabs(mn.z), std::fabs(mx.z)) * std::fabs(s.z);
    return std::sqrt(ex * ex + ey * ey + ez * ez);
}
