/*
 * Routes the button's click to the virtual OnButtonClicked; an Awake override must call this one.
 */
#include "game/ui/ButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void ButtonHandler::Awake() {
    m_Button = GetComponent<Button>();
    if (m_Button) m_Button->onClick.Add(this, [this] { OnButtonClicked(); });
}

void ButtonHandler::OnEnable() { SetIsActive(true); }
