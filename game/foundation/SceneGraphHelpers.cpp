#include "game/foundation/SceneGraphHelpers.h"

namespace SceneGraphHelpers {

void SetLayerRecursive(GameObject* o, int layer) {
    if (!o) return;
    o->SetLayer(layer);
    for (Transform* child : o->transform()->children()) SetLayerRecursive(child->gameObject(), layer);
}

}  // namespace SceneGraphHelpers
