/*
 * Keeps a toggle, its knob and its icon in step and passes each change on to the subclass. Awake
 * must find the toggle before OnEnable shows the stored state.
 */
#include "game/ui/ToggleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

void ToggleHandler::Awake() {
    m_Toggle = GetComponent<Toggle>();
    if (m_Toggle) m_Toggle->onValueChanged.Add(this, [this](bool on) {
        ShowState(on);
        OnButtonClicked(on);
    });
}

void ToggleHandler::OnEnable() {
    SetIsActive(true);
    Refresh();
}

bool ToggleHandler::StoredState() const { return m_Toggle && m_Toggle->isOn(); }

void ToggleHandler::ShowState(bool on) {
    // Raising the change here would run Awake's callback, and so OnButtonClicked, for a mere
    // refresh.
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(on);
    if (m_Knob) m_Knob->SetAnchoredPosition(Vector2(on ? m_KnobTravel : -m_KnobTravel, 0.f));
    if (m_Icon) {
        if (!m_OnSprite.empty()) m_Icon->sprite = on ? m_OnSprite : m_OffSprite;
        m_Icon->color.a = on ? 1.f : kOffIconAlpha;  // an "off" row reads as quieter
    }
}
