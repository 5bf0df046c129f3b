// The gate every game start passes through, with a full-screen popup
// blocker it can raise. One per app run: it lives in the start scene and
// survives every scene load; a second one removes itself.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class FlightModeController : public Component {
public:
    // The live controller, or null.
    static FlightModeController* Instance() { return s_Instance.get(); }

    // The full-screen blocker (its look comes from the scene).
    Ref<GameObject> m_PopupBlocker;

    // Runs `onStart` at once; nothing for an empty action.
    void TryStartGame(const std::function<void()>& onStart);
    void ShowPopup();
    void HidePopup();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<FlightModeController> s_Instance;
};
