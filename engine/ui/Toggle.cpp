/*
 * Keeps an on/off state and its graphic in step: clicks go through SetIsOn, which ignores an
 * unchanged value and notifies after the graphic is updated.
 */
#include "engine/ui/Toggle.h"

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_IsOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}
