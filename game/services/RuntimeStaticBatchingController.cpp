/*
 * Collects the bakeable objects of a subtree and hands them to the engine's static batcher. Awake
 * registers with the scene's manager, which either executes the controller at once or keeps it for
 * a common run. Add fills the object and mesh lists, and both Execute forms end in the static one,
 * which strips the given list with CanCombine before combining. The list is edited in place, so an
 * object refused from a controller's own list has to be added again to be tried again.
 */
#include "game/services/RuntimeStaticBatchingController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"
#include "game/services/RuntimeStaticBatchingManager.h"

namespace {
// A mesh filter is enough by itself, whatever it holds; without one, a single renderer that the
// batcher accepts will do.
bool Bakeable(const GameObject* go) {
    if (go->GetComponent<MeshFilter>()) return true;
    for (const Renderer* r : go->GetComponents<Renderer>())
        if (StaticBatching::CanBake(r)) return true;
    return false;
}
}  // namespace

void RuntimeStaticBatchingController::Awake() {
    if (RuntimeStaticBatchingManager* manager = RuntimeStaticBatchingManager::Instance()) manager->Register(this);
}

void RuntimeStaticBatchingController::Add(GameObject* staticObject) {
    if (!staticObject) {
        Debug::LogWarning("RuntimeStaticBatchingController: cannot add a missing object");
        return;
    }
    // Walks the subtree depth first with its own stack. A parent that draws nothing is not listed,
    // but its children are still visited.
    std::vector<GameObject*> stack{staticObject};
    bool any = false;
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (Bakeable(go)) {
            any = true;
            // Adding a wall and later its parent visits the wall twice but lists it once.
            if (std::none_of(staticObjects.begin(), staticObjects.end(), [go](const Ref<GameObject>& o) { return o.get() == go; }))
                staticObjects.push_back(go);
            if (auto* filter = go->GetComponent<MeshFilter>())
                if (filter->sharedMesh() && std::find(meshes.begin(), meshes.end(), filter->sharedMesh()) == meshes.end())
                    meshes.push_back(filter->sharedMesh());
        }
        const auto& children = go->transform()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    if (!any) Debug::LogWarning(Format("RuntimeStaticBatchingController: \"{0}\" draws nothing that can be combined", staticObject->name()));
}

// The first reason found is returned. Both walks start at the object itself and go up to the top
// of the hierarchy, since a moving or animated ancestor carries the object along; a kinematic body
// does not count as moving.
std::string RuntimeStaticBatchingController::CanCombine(const GameObject* staticObject) {
    if (!staticObject || staticObject->IsDestroying() || !staticObject->activeInHierarchy()) return "Object is null or inactive";
    for (const Transform* t = staticObject->transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (const auto* body = g->GetComponent<Rigidbody2D>(); body && !body->isKinematic())
            return "Object has rigidbody in parent that is not kinematic";
    }
    for (const Transform* t = staticObject->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Animator>()) return "Object is part of an Animator/Animation";
    return "";
}

void RuntimeStaticBatchingController::Execute() { Execute(staticObjects, meshes, gameObject()); }

void RuntimeStaticBatchingController::Execute(std::vector<Ref<GameObject>>& objects, const std::vector<MeshPtr>& /*meshes*/,
                                              GameObject* root) {
    if (!RuntimeStaticBatchingManager::Enabled) return;
    // Missing objects go, from the last to the first; so do objects that
    // move or animate, which a bake would leave behind.
    for (size_t i = objects.size(); i-- > 0;) {
        // Going backwards, an erase shifts only entries already checked: in [a, missing, c], c is
        // checked first, then the gap goes, then a is checked at its old index.
        GameObject* go = objects[i].get();
        if (!go) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (std::string why = CanCombine(go); !why.empty()) {
            Debug::LogWarning(Format("RuntimeStaticBatchingController: \"{0}\" is not combined: {1}", go->name(), why));
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    std::vector<GameObject*> list;
    list.reserve(objects.size());
    for (const auto& o : objects) list.push_back(o.get());
    const size_t batches = StaticBatching::Combine(list, root).size();
    Debug::LogVerbose(Format("Static batching: {0} objects in {1} batches", list.size(), batches));
}
