#include "game/gameplay/obstacles/PointerSlider.h"

#include "engine/input/Input.h"
#include "game/gameplay/PlayerController.h"

bool PointerSlider::CursorWorld(Vector3& out) {
    PlayerController* player = PlayerController::Instance();
    if (!player) return false;
    const Vector3 p = player->PointerWorldPosition();
    if (p == PlayerController::VectorNull) return false;
    out = p;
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
