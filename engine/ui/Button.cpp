/*
 * Turns pointer events into the button's own events while it is interactable.
 */
#include "engine/ui/Button.h"

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Read before the base class handles the release, so it tells whether a press was under way.
    bool was = isPressed();
    Selectable::OnPointerUp(e);
    if (was && IsInteractable()) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}
