// A list of static objects for the static batcher. Add takes an object and
// every descendant that draws something static batching can bake; the
// controller registers itself with the scene's RuntimeStaticBatchingManager
// when it is created.
//
//   auto* statics = holder->AddComponent<RuntimeStaticBatchingController>();
//   statics->Add(wall);
//   RuntimeStaticBatchingManager::Instance()->ExecuteAllPending();
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

class GameObject;

class RuntimeStaticBatchingController : public Component {
public:
    std::vector<Ref<GameObject>> staticObjects;
    std::vector<MeshPtr> meshes;

    void Add(GameObject* staticObject);
    // Why the object must not be combined, or "" when it may.
    static std::string CanCombine(const GameObject* staticObject);
    void Execute();
    // Combines the live, combinable objects of the list under `root`; the
    // others are taken out of the list (each refused one logs why).
    static void Execute(std::vector<Ref<GameObject>>& objects, const std::vector<MeshPtr>& meshes, GameObject* root);

    void Awake() override;
};
