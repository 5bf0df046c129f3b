/*
 * Builds the backdrop sprite under the camera, hidden, and sizes it from the camera's view.
 */
#include "game/level/ThemeBackgroundPlane.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

void ThemeBackgroundPlane::Fit() {
    if (!m_Camera || !m_Renderer || !m_Renderer->enabled()) return;
    const float planeZ = m_Camera->transform()->position().z + kDistance;
    const Vector2 half = m_Camera->HalfExtentsAtPlane(planeZ);
    // Half extents double to the full size, then grow by 15%: a half width of 10 gives 10 * 2 *
    // 1.15 = 23.
    m_Renderer->size = Vector2(half.x * 2.f * kOverscan, half.y * 2.f * kOverscan);
    transform()->SetLocalPosition(Vector3(0.f, 0.f, kDistance));
}

ThemeBackgroundPlane* ThemeBackgroundPlane::Create(Camera* camera) {
    GameObject* go = GameObject::Create("BackgroundPlane", camera ? camera->transform() : nullptr);
    auto* plane = go->AddComponent<ThemeBackgroundPlane>();
    plane->m_Camera = camera;
    auto* sprite = go->AddComponent<SpriteRenderer>("white");
    sprite->castShadows = false;
    // Fit returns early while the renderer is disabled, so nothing is sized until the plane is
    // shown.
    sprite->SetEnabled(false);
    plane->m_Renderer = sprite;
    go->transform()->SetLocalPosition(Vector3(0.f, 0.f, kDistance));
    return plane;
}
