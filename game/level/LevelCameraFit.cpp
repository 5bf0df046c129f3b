/*
 * Turns the wanted half width into a half height, then into an orthographic size or a perspective
 * distance.
 */
#include "game/level/LevelCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void LevelCameraFit::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (!camera || camera->pixelHeight() <= 0) return;
    float aspect = camera->aspect();
    // Written as a negation so that a NaN aspect is refused too, before the division below.
    if (!(aspect > 0.f)) return;
    // The half height that shows the wanted half width at this aspect, or
    // the least half height when the window is wide enough anyway.
    float halfHeight = std::max(HalfWidthWanted() / aspect, m_MinHalfHeight);
    if (camera->orthographic) {
        camera->orthographicSize = halfHeight;
        return;
    }
    float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    if (!(tanHalf > 0.f)) return;
    Vector3 p = transform()->position();
    // At distance d the view is d * tanHalf high on each side. Width 15, margin 1 and aspect 0.5
    // want 17, raised to 18; a 60 degree view then gives z of about -31.2.
    float z = -halfHeight / tanHalf;
    if (p.z != z) transform()->SetPosition(Vector3(p.x, p.y, z));
}

GameObject* LevelCameraFit::CreateCamera(float levelWidth, float widthMargin, float minHalfHeight) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
    auto* fit = go->AddComponent<LevelCameraFit>();
    fit->m_LevelWidth = levelWidth;
    fit->m_WidthMargin = widthMargin;
    fit->m_MinHalfHeight = minHalfHeight;
    // The sizes are set after AddComponent, so this call fits with them.
    fit->Fit();
    return go;
}
