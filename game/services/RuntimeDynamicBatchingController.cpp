/*
 * Groups mesh filters by the material their renderers share and draws each group through one
 * holder object. Add checks an object and queues its filter in the material's model; Combine, run
 * at once or from ApplyPendingChanges, rebuilds the group's mesh from the filters still alive.
 * LateUpdate rebuilds a group that lost a member, and Clear lets the members draw themselves
 * again. All of them work on the map `combined`, and a filter that is only queued keeps drawing
 * itself until a Combine.
 */
#include "game/services/RuntimeDynamicBatchingController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {
void Warn(const std::string& what) { Debug::LogWarning("RuntimeDynamicBatchingController: " + what); }
}  // namespace

void RuntimeDynamicBatchingController::Awake() {
    if (dontDestroyOnLoad) DontDestroyOnLoad(gameObject());
}

void RuntimeDynamicBatchingController::Add(GameObject* go, bool instantly) { Add(go, instantly, false); }

// `quiet` silences only the missing renderer warning; several materials, no mesh or no material
// are reported even for descendants.
void RuntimeDynamicBatchingController::Add(GameObject* go, bool instantly, bool quiet) {
    if (!Enabled) return;
    if (!go) {
        Warn("cannot add a missing object");
        return;
    }
    auto* renderer = go->GetComponent<MeshRenderer>();
    auto* filter = go->GetComponent<MeshFilter>();
    if (!renderer) {
        if (!quiet) Warn(Format("\"{0}\" has no mesh renderer and is left out", go->name()));
        return;
    }
    if (renderer->materialCount() > 1) {
        Warn(Format("\"{0}\" has {1} materials and is left out", go->name(), renderer->materialCount()));
        return;
    }
    if (!filter || !filter->sharedMesh()) {
        Warn(Format("\"{0}\" has no mesh and is left out", go->name()));
        return;
    }
    // The renderer's shared material, or its own copy when it made one
    // (the engine's renderer holds the one it draws with).
    const MaterialPtr& material = renderer->sharedMaterial();
    if (!material) {
        Warn(Format("\"{0}\" has no material and is left out", go->name()));
        return;
    }
    // The first object with this material creates an empty model here, which the block below
    // equips.
    CombineModel& model = combined[material];
    // Also true when the holder has been destroyed since, in which case the model gets a new one
    // and keeps its filter lists.
    if (!model.gameObject) {
        GameObject* holder = GameObject::Create(Format("Combined mesh for material {0}", material->name()), transform());
        model.gameObject = holder;
        model.meshFilter = holder->AddComponent<MeshFilter>();
        model.combinedMesh = Mesh::Create(holder->name());
        model.meshFilter->SetSharedMesh(model.combinedMesh);
        model.meshRenderer = holder->AddComponent<MeshRenderer>();
        model.meshRenderer->SetSharedMaterial(material);
    }
    // A filter listed twice would put its vertices into the mesh twice, so both lists are searched
    // before queuing.
    for (const auto& f : model.combinedMeshFilters)
        if (f.get() == filter) return;  // already drawn by the combined mesh
    for (const auto& f : model.pendingMeshFilters)
        if (f.get() == filter) return;
    model.pendingMeshFilters.push_back(filter);
    if (instantly) Combine(model);
}

void RuntimeDynamicBatchingController::AddRecursive(GameObject* go, bool instantly) {
    if (!go) {
        if (Enabled) Warn("cannot add a missing object");
        return;
    }
    Add(go, instantly, false);
    // Children are pushed last to first, so they are popped in hierarchy order: for children A and
    // B the stack holds B, A and A is handled first, then A's own children, then B.
    std::vector<Transform*> stack(go->transform()->children().rbegin(), go->transform()->children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // A descendant that draws nothing of its own is passed over quietly.
        Add(t->gameObject(), instantly, true);
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
}

void RuntimeDynamicBatchingController::ApplyPendingChanges() {
    for (auto& [material, model] : combined)
        if (!model.pendingMeshFilters.empty()) Combine(model);
}

// Builds the mesh anew from the combined and the pending filters together. Filters that are gone
// or being destroyed are left out, which is how a lost object leaves the mesh.
void RuntimeDynamicBatchingController::Combine(CombineModel& model) {
    if (!model.gameObject || !model.meshFilter) return;
    std::vector<Ref<MeshFilter>> all;
    for (auto* list : {&model.combinedMeshFilters, &model.pendingMeshFilters})
        for (const auto& f : *list)
            if (f.get() && !f->IsDestroying()) all.push_back(f);
    model.pendingMeshFilters.clear();
    std::vector<CombineInstance> parts;
    for (const auto& f : all) parts.push_back({f->sharedMesh(), LocalToWorld::Of(f->transform())});
    auto mesh = Mesh::Create(model.gameObject->name());
    mesh->CombineMeshes(parts);
    // Each object's tint goes into its vertices, since the holder draws them all with one.
    size_t at = 0;
    // `at` is the index of the filter's first vertex, which relies on the combined mesh keeping
    // the parts in list order: after a mesh of 24 vertices, the next filter's start at 24.
    for (const auto& f : all) {
        const size_t n = f->sharedMesh() ? f->sharedMesh()->vertices.size() : 0;
        const Color tint = f->GetComponent<MeshRenderer>() ? f->GetComponent<MeshRenderer>()->color : Color::white();
        if (!(tint == Color::white()))
            for (size_t i = at; i < at + n; ++i) {
                RGBA8& c = mesh->colors[i];
                // The tint multiplies the vertex colour channel by channel: a red of 200 under a
                // tint of 0.5 becomes about 100.
                c = RGBA8::From(Color(c.r / 255.f * tint.r, c.g / 255.f * tint.g, c.b / 255.f * tint.b, c.a / 255.f * tint.a));
            }
        at += n;
        if (auto* r = f->GetComponent<MeshRenderer>()) r->SetBatched(true);
    }
    // The parts were combined with their world transforms, so the holder takes the position
    // Recentre returns and no rotation; a turned holder would turn the mesh a second time.
    model.gameObject->transform()->SetPosition(mesh->Recentre());
    model.gameObject->transform()->SetRotation(Quaternion::identity());
    model.meshFilter->SetSharedMesh(mesh);
    model.combinedMesh = std::move(mesh);  // the previous combined mesh goes
    model.combinedMeshFilters = std::move(all);
}

void RuntimeDynamicBatchingController::LateUpdate() {
    for (auto& [material, model] : combined) {
        bool lost = false;
        for (const auto& f : model.combinedMeshFilters)
            if (!f.get() || f->IsDestroying()) lost = true;
        // Called after the walk, not inside it, because Combine replaces the list being walked.
        if (lost) Combine(model);
    }
}

// Pending filters need no reset, since only Combine marks a renderer as batched.
void RuntimeDynamicBatchingController::Clear() {
    for (auto& [material, model] : combined) {
        for (const auto& f : model.combinedMeshFilters)
            if (f.get())
                if (auto* r = f->GetComponent<MeshRenderer>()) r->SetBatched(false);
        if (GameObject* holder = model.gameObject.get()) Object::Destroy(holder);
    }
    combined.clear();
}

void RuntimeDynamicBatchingController::OnDestroySpecific() { Clear(); }
