/*
 * Stateless helpers that measure, switch or place scene objects, going through descendants where
 * needed. A null object is tolerated: the call then does nothing, or returns an empty or zero
 * result.
 */
#include "game/foundation/SceneGraphHelpers.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace SceneGraphHelpers {

std::optional<Bounds> CalculateBounds(GameObject* gameObject) {
    if (!gameObject) return std::nullopt;
    std::optional<Bounds> out;
    for (Renderer* r : gameObject->GetComponentsInChildren<Renderer>()) {
        if (r->isParticleRenderer()) continue;
        // The first renderer seeds the box; growing a default box instead would pull the origin
        // into the union.
        if (!out) out = r->bounds();
        else out->Encapsulate(r->bounds());
    }
    return out;
}

void ToggleEmissionRecursive(ParticleSystem* ps, bool enabled) {
    if (!ps) return;
    // Passing true takes in inactive objects too, so a system activated later already has the
    // setting.
    for (ParticleSystem* p : ps->GetComponentsInChildren<ParticleSystem>(true)) p->emission.enabled = enabled;
}

void SetAlpha(Image* image, float a) {
    if (image) image->color.a = a;
}

Vector2 WorldToCanvas(Canvas* canvas, const Vector3& world_position, Camera* camera) {
    if (!canvas) return {};
    if (!camera) camera = Camera::main();
    if (!camera) return {};
    const Vector3 viewport = camera->WorldToViewportPoint(world_position);
    const Vector2 size = canvas->rectTransform()->size();
    // Moves the origin from the corner to the centre: viewport x 0.75 on a width of 800 gives 600
    // - 400 = 200.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

void SetLayerRecursive(GameObject* o, int layer) {
    if (!o) return;
    o->SetLayer(layer);
    for (Transform* child : o->transform()->children()) SetLayerRecursive(child->gameObject(), layer);
}

}  // namespace SceneGraphHelpers
