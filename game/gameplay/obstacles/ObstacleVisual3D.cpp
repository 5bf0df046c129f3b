#include "game/gameplay/obstacles/ObstacleVisual3D.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void ObstacleVisual3D::Init(Vector2 size) {
    ObstacleVisual::Init(Vector2(size.x - m_margin, size.y));
    // The product of the scales of the look and every parent, per axis: the
    // borders and keep-uniform parts divide it out to keep their own size.
    Vector3 product = Vector3::one();
    for (const Transform* t = transform(); t; t = t->parent()) product = Vector3::Scale(product, t->localScale());
    auto inverse = [](float v) { return v != 0.f ? 1.f / v : 1.f; };
    for (Transform* border : m_borders)
        if (border) border->SetLocalScale(Vector3(inverse(product.x), 1.f, 1.f));
    for (Transform* part : m_keepUniform)
        if (part) part->SetLocalScale(Vector3(inverse(product.x), inverse(product.y), inverse(product.z)));
}

void ObstacleVisual3D::InitColor(int value) {
    for (const MatInfo& info : m_visualInfo) {
        if (info.Value != value) continue;
        for (Renderer* r : m_jellyRenderer)
            if (r) r->SetSharedMaterial(info.Mat);
        return;
    }
}
