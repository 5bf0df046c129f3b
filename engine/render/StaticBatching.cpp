/*
 * Sorts bakeable renderers into groups that can be drawn as one mesh, then makes a holder object
 * for each group that has geometry. Combine bakes while it groups, so a renderer that draws
 * nothing never becomes a member. The holder gets its position, MeshFilter, material and
 * StaticBatch before Build merges the pieces.
 */
#include "engine/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/StaticBatch.h"

namespace {
// Pixels per world unit the camera shows a point at, so baked round corners
// are as fine as the ones drawn every frame.
float PixelsPerUnitAt(const Vector3& world) {
    const Camera* cam = Camera::main();
    const GraphicsDevice* dev = RenderSystem::device();
    const float halfH = (dev && dev->height() > 0 ? static_cast<float>(dev->height()) : 960.f) * 0.5f;
    // With neither camera nor device this gives 480 / 5 = 96 pixels per unit.
    if (!cam) return halfH / 5.f;
    if (cam->orthographic) return halfH / std::max(cam->orthographicSize, 1e-4f);
    const float focal = halfH / std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 local = cam->transform()->rotation().Inverse() * (world - cam->transform()->position());
    // Scale falls with depth: a 60 degree view 960 px high has a focal length of about 831, so a
    // point 10 units ahead gets about 83. Points nearer than the near plane, or behind the camera,
    // are measured at that plane.
    return focal / std::max(local.z, cam->nearClipPlane);
}

// Merges depths that differ by tiny amounts: 2.0004 shares the key of 2.0, while 2.0006 gets
// 2.001.
float DepthKey(float z) { return std::round(z * 1000.f) / 1000.f; }
}  // namespace

bool StaticBatching::CanBake(const Renderer* r) {
    if (!r || r->batched() || r->isParticleRenderer() || !r->textureName().empty()) return false;
    if (dynamic_cast<const ShapeRenderer*>(r)) return true;
    auto* mr = dynamic_cast<const MeshRenderer*>(r);
    // A batch holder has a MeshRenderer too, so it is refused here to keep batches out of other
    // batches.
    return mr && mr->materialCount() <= 1 && !mr->GetComponent<StaticBatch>();
}

std::vector<GameObject*> StaticBatching::Combine(const std::vector<GameObject*>& objects, GameObject* root) {
    using Key = std::tuple<uint64_t, float, int, bool, int>;
    struct Group {
        MaterialPtr material;
        std::vector<StaticBatch::Piece> pieces;
        Bounds box;
        float z = 0.f, ppu = 0.f;
    };
    std::map<Key, Group> groups;
    for (GameObject* go : objects) {
        if (!go) continue;
        for (Renderer* r : go->GetComponents<Renderer>()) {
            if (!CanBake(r) || !r->sharedMaterial()) continue;
            const Vector3 p = r->transform()->position();
            // floor keeps the bands equal below zero: y = 85 falls in band 2 and y = -1 in band
            // -1, where a plain cast would put -1 in band 0.
            const Key key{r->sharedMaterial()->id(), DepthKey(p.z), r->sortingOrder, r->castShadows,
                          static_cast<int>(std::floor(p.y / kBandHeight))};
            Group& g = groups[key];
            StaticBatch::Piece piece;
            // While the group has no piece, each candidate sets these values again, so they end up
            // from the first renderer that bakes to something.
            if (g.pieces.empty()) {
                g.material = r->sharedMaterial();
                g.z = p.z;
                g.ppu = PixelsPerUnitAt(p);
            }
            if (!StaticBatch::Bake(r, g.ppu, piece)) continue;
            const Bounds b = piece.mesh.bounds();
            if (g.pieces.empty()) g.box = b;
            else g.box.Encapsulate(b);
            g.pieces.push_back(std::move(piece));
        }
    }
    std::vector<GameObject*> made;
    for (auto& [key, g] : groups) {
        if (g.pieces.empty()) continue;
        const Renderer* first = g.pieces.front().renderer.get();
        GameObject* holder = GameObject::Create(Format("Static batch {0} ({1})", g.material->name(), g.pieces.size()),
                                                root ? root->transform() : nullptr);
        // Must be set before Build, which subtracts this position from the world-space vertices.
        holder->transform()->SetPosition(Vector3(g.box.center.x, g.box.center.y, g.z));
        auto* filter = holder->AddComponent<MeshFilter>();
        (void)filter;
        auto* mr = holder->AddComponent<MeshRenderer>();
        mr->SetSharedMaterial(g.material);
        mr->bakedColors = true;
        mr->sortingOrder = first ? first->sortingOrder : 0;
        mr->castShadows = std::get<3>(key);
        auto* batch = holder->AddComponent<StaticBatch>();
        batch->pixelsPerUnit = g.ppu;
        for (auto& piece : g.pieces) batch->AddMember(std::move(piece));
        batch->Build();
        made.push_back(holder);
    }
    return made;
}
