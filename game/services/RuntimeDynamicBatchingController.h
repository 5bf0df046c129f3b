// Merges the meshes of objects that share one material into one combined
// mesh per material, drawn by a holder object ("Combined mesh for material
// Wall"); the objects it combined stop drawing themselves until Clear.
//
//   if (auto* batcher = RuntimeDynamicBatchingController::Instance())
//       batcher->AddRecursive(decor, false), batcher->ApplyPendingChanges();
//
// Only objects with a MeshRenderer of one material and a mesh take part;
// the mesh is combined where the object stands at that moment.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/foundation/SingletonMB.h"

class GameObject;
class MeshFilter;
class MeshRenderer;

class RuntimeDynamicBatchingController : public SingletonMB<RuntimeDynamicBatchingController> {
public:
    // Off (`--batching off`): Add does nothing, every object draws itself.
    static inline bool Enabled = true;

    struct CombineModel {
        Ref<GameObject> gameObject;
        MeshFilter* meshFilter = nullptr;
        MeshRenderer* meshRenderer = nullptr;
        MeshPtr combinedMesh;
        std::vector<Ref<MeshFilter>> pendingMeshFilters;
        // Every filter already in the combined mesh: a new combination
        // rebuilds from all of them, so adding one never drops another.
        std::vector<Ref<MeshFilter>> combinedMeshFilters;
    };

    // Scene data: survive scene loads.
    bool dontDestroyOnLoad = false;
    std::map<MaterialPtr, CombineModel> combined;

    void Add(GameObject* gameObject, bool instantly);
    void AddRecursive(GameObject* gameObject, bool instantly);
    void ApplyPendingChanges();
    void Clear();

    void Awake() override;
    // A combined object that was destroyed leaves its mesh.
    void LateUpdate() override;
    void OnDestroySpecific() override;

private:
    void Add(GameObject* gameObject, bool instantly, bool quiet);
    void Combine(CombineModel& model);
};
