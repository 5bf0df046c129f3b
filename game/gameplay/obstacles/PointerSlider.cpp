#include "game/gameplay/obstacles/PointerSlider.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/gameplay/PlayerController.h"

bool PointerSlider::CursorWorld(Vector3& out) {
    if (PlayerController* player = PlayerController::Instance()) {
        const Vector3 p = player->PointerWorldPosition();
        if (p == PlayerController::VectorNull) return false;
        out = p;
        return true;
    }
    // No player controller (a tool's scene): the main camera, on the plane z = 0.
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    if (!(ray.direction.z > 0.00001f)) return false;
    out = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    return true;
}

void PointerSlider::OnPointerDown(const PointerEventData& /*e*/) {
    Vector3 at;
    if (!CursorWorld(at)) return;
    IsPointerDown = true;
    m_CursorPosition = at;
}

void PointerSlider::Update() {
    if (!IsPointerDown) return;
    // The release ends the drag wherever the finger is then (a drag past
    // the element keeps moving the gate).
    if (!Input::GetMouseButton(0)) {
        IsPointerDown = false;
        return;
    }
    Vector3 at;
    if (!CursorWorld(at)) return;
    const Vector3 translation = at - m_CursorPosition;
    m_CursorPosition = at;
    if (translation != Vector3::zero()) OnTranslated.Invoke(translation);
}
