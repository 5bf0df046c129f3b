// Searches and changes over an object and its descendants.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class Camera;
class Canvas;
class Image;
class ParticleSystem;

namespace SceneGraphHelpers {

// The union of the world bounds of every renderer of the object and its
// active descendants, particle systems left out; none when there is none.
std::optional<Bounds> CalculateBounds(GameObject* gameObject);

// Switches particle emission on or off for `ps` and every particle system below it.
void ToggleEmissionRecursive(ParticleSystem* ps, bool enabled);

// Keeps the image's colour and sets its alpha.
void SetAlpha(Image* image, float a);

// Where a world point lands on a screen canvas, in canvas units from its
// centre: the camera's viewport point (the main camera when none is given)
// times the canvas size, minus half the canvas size. Zero without a canvas
// or a camera.
Vector2 WorldToCanvas(Canvas* canvas, const Vector3& world_position, Camera* camera = nullptr);

// Sets `layer` on the object and every descendant.
void SetLayerRecursive(GameObject* o, int layer);

// The T on the first direct child that carries `tag` (null when that child
// has none, or no child carries the tag).
template <class T>
T* FindComponentInChildWithTag(GameObject* parent, const std::string& tag) {
    if (!parent) return nullptr;
    for (Transform* child : parent->transform()->children())
        if (child->gameObject()->CompareTag(tag)) return child->gameObject()->GetComponent<T>();
    return nullptr;
}

// The T of each direct child that carries `tag`; with `recursive`, of each
// such descendant at any depth (depth first).
template <class T>
std::vector<T*> FindComponentsInChildrenWithTag(GameObject* parent, const std::string& tag, bool recursive = false) {
    std::vector<T*> out;
    if (!parent) return out;
    for (Transform* child : parent->transform()->children()) {
        GameObject* g = child->gameObject();
        if (g->CompareTag(tag))
            if (T* t = g->GetComponent<T>()) out.push_back(t);
        if (recursive) {
            auto deeper = FindComponentsInChildrenWithTag<T>(g, tag, true);
            out.insert(out.end(), deeper.begin(), deeper.end());
        }
    }
    return out;
}

// The T on the object itself (if any), then those of every descendant,
// depth first; one per object. Inactive objects only with `includeInactive`.
template <class T>
std::vector<T*> GetComponentsInChildrenRecursive(GameObject* parent, bool includeInactive = false) {
    std::vector<T*> out;
    if (!parent || (!includeInactive && !parent->activeInHierarchy())) return out;
    if (T* t = parent->GetComponent<T>()) out.push_back(t);
    for (Transform* child : parent->transform()->children()) {
        auto deeper = GetComponentsInChildrenRecursive<T>(child->gameObject(), includeInactive);
        out.insert(out.end(), deeper.begin(), deeper.end());
    }
    return out;
}

// The engine's search of the object and its descendants; when that finds
// nothing, the same search from the first child.
template <class T>
T* GetComponentInChildrenRecursive(GameObject* parent, bool includeInactive = false) {
    if (!parent) return nullptr;
    if (T* t = parent->GetComponentInChildren<T>(includeInactive)) return t;
    if (parent->transform()->childCount() == 0) return nullptr;
    return parent->transform()->GetChild(0)->gameObject()->GetComponentInChildren<T>(includeInactive);
}

}  // namespace SceneGraphHelpers
