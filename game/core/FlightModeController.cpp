/*
 * Keeps one controller alive across scene loads and lets it raise or lower a blocker. TryStartGame
 * runs the action at once, whatever the popup's state.
 */
#include "game/core/FlightModeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void FlightModeController::Awake() {
    // An instance already being destroyed does not count, so its successor can take over.
    if (FlightModeController* first = Instance(); first && first != this && !first->IsDestroying()) {
        Debug::LogError("Two Flight Mode Controllers Present In Scene");
        Object::Destroy(gameObject());
        return;
    }
    s_Instance = this;
    DontDestroyOnLoad(gameObject());
    HidePopup();
}

void FlightModeController::OnDestroy() {
    // A rejected duplicate must not clear the live one.
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void FlightModeController::TryStartGame(const std::function<void()>& onStart) {
    if (onStart) onStart();
}

void FlightModeController::ShowPopup() {
    if (m_PopupBlocker) m_PopupBlocker->SetActive(true);
}

void FlightModeController::HidePopup() {
    if (m_PopupBlocker) m_PopupBlocker->SetActive(false);
}
