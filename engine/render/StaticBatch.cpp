/*
 * Turns renderers into world-space meshes and keeps them merged in the object's MeshFilter. Bake
 * draws a renderer into a private device queue and copies the queued triangles out. Build runs
 * once the members are added, Rebuild joins the pieces whose renderers are shown, and LateUpdate
 * compares members and material with the remembered state to decide when to rebuild.
 */
#include "engine/render/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace {
GraphicsDevice& CaptureDevice() {
    // No SDL renderer: geometry is queued and read back, never flushed.
    static GraphicsDevice device(nullptr);
    return device;
}

// Queued positions are in pixels with y pointing down, so they are divided by ppu and y is
// negated: at ppu 100, (250, -300) becomes (2.5, 3). Depth is not read from the queue; every
// vertex gets z.
void Capture(Renderer* r, float ppu, bool shadow, float z, Mesh& out) {
    GraphicsDevice& dev = CaptureDevice();
    dev.DiscardQueued();
    RenderContext ctx = RenderContext::WorldCapture(dev, ppu);
    ctx.shadowPass = shadow;
    r->Draw(ctx);
    out.Clear();
    const auto& vs = dev.queuedVertices();
    out.vertices.reserve(vs.size());
    out.colors.reserve(vs.size());
    for (const Vertex2D& v : vs) {
        out.vertices.push_back(Vector3(v.x / ppu, -v.y / ppu, z));
        out.colors.push_back({v.r, v.g, v.b, v.a});
    }
    out.SetIndices(dev.queuedIndices());
    dev.DiscardQueued();
}

bool Shown(const Renderer* r) { return r && !r->IsDestroying() && r->isActiveAndEnabled(); }
}  // namespace

bool StaticBatch::Bake(Renderer* r, float ppu, Piece& out) {
    if (!r) return false;
    const float z = r->transform()->position().z;
    const bool was = r->batched();
    Capture(r, ppu, false, z, out.mesh);
    // The shadow mesh is emptied when none is cast, because a piece baked again would otherwise
    // keep its old one.
    if (r->castShadows) Capture(r, ppu, true, z, out.shadow);
    else out.shadow.Clear();
    r->SetBatched(was);
    out.renderer = r;
    out.tint = r->color;
    return !out.mesh.vertices.empty();
}

void StaticBatch::Build() {
    if (auto* mr = GetComponent<MeshRenderer>())
        if (mr->sharedMaterial()) m_BakedColor = mr->sharedMaterial()->color();
    // Sized before Rebuild, which writes m_Shown by index.
    m_Shown.assign(m_Pieces.size(), false);
    for (auto& p : m_Pieces)
        if (Renderer* r = p.renderer.get()) r->SetBatched(true);
    Rebuild();
}

void StaticBatch::Rebuild() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    auto mesh = Mesh::Create(gameObject()->name());
    auto shadow = Mesh::Create(gameObject()->name() + " shadow");
    std::vector<CombineInstance> parts, shadows;
    const Vector3 at = transform()->position();
    LocalToWorld back;
    back.origin = Vector3::zero() - at;  // world to the holder's space (it is never turned or scaled)
    m_Drawn = 0;
    for (size_t i = 0; i < m_Pieces.size(); ++i) {
        m_Shown[i] = Shown(m_Pieces[i].renderer.get());
        if (!m_Shown[i]) continue;
        ++m_Drawn;
        // This pointer has no owner, so it frees nothing; it points into m_Pieces, which must not
        // change size before CombineMeshes has run.
        parts.push_back({std::shared_ptr<Mesh>(std::shared_ptr<Mesh>{}, &m_Pieces[i].mesh), back});
        shadows.push_back({std::shared_ptr<Mesh>(std::shared_ptr<Mesh>{}, &m_Pieces[i].shadow), back});
    }
    mesh->CombineMeshes(parts);
    shadow->CombineMeshes(shadows);
    filter->SetSharedMesh(std::move(mesh));
    filter->shadowMesh = std::move(shadow);
}

void StaticBatch::LateUpdate() {
    bool changed = false;
    // Looked up again only when components came or went since.
    if (m_RendererAt != World::contentsVersion()) {
        m_Renderer = GetComponent<MeshRenderer>();
        m_RendererAt = World::contentsVersion();
    }
    MeshRenderer* mr = m_Renderer.get();
    const MaterialPtr material = mr ? mr->sharedMaterial() : nullptr;
    for (size_t i = 0; i < m_Pieces.size(); ++i) {
        Renderer* r = m_Pieces[i].renderer.get();
        const bool restyled = r && (r->sharedMaterial() != material || !(r->color == m_Pieces[i].tint));
        if (restyled) r->SetBatched(false);
        if (!r || r->IsDestroying() || restyled) {
            // A destroyed member leaves its batch for good; a restyled one draws itself.
            m_Pieces.erase(m_Pieces.begin() + static_cast<std::ptrdiff_t>(i));
            m_Shown.erase(m_Shown.begin() + static_cast<std::ptrdiff_t>(i));
            // m_Pieces and m_Shown run in parallel, so both lose the same index. Erasing at 0
            // wraps i to the largest size_t, and the loop's ++i brings it back to 0.
            --i;
            changed = true;
            continue;
        }
        // A hidden member keeps its piece, so showing it again needs a rebuild but no new bake.
        if (Shown(r) != m_Shown[i]) changed = true;
    }
    if (material && !(material->color() == m_BakedColor)) {
        // A theme recoloured the material: bake the members again in its new colour.
        m_BakedColor = mr->sharedMaterial()->color();
        for (auto& p : m_Pieces) Bake(p.renderer.get(), pixelsPerUnit, p);
        changed = true;
    }
    if (changed) Rebuild();
}

void StaticBatch::OnDestroy() {
    for (auto& p : m_Pieces)
        if (Renderer* r = p.renderer.get()) r->SetBatched(false);
    m_Pieces.clear();
}
