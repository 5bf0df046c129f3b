// The drag receiver of a player-movable gate: it sits on the gate's touch
// element (a world-canvas image on the "NoStartArea" layer, so a press on
// it never starts a pour). While the finger that pressed it stays down, each
// frame raises OnTranslated with how far the finger moved on the play plane.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

class PointerSlider : public Component, public IPointerDownHandler {
public:
    Event<Vector3> OnTranslated;
    bool IsPointerDown = false;
    Vector3 m_CursorPosition;

    void OnPointerDown(const PointerEventData& e) override;
    void Update() override;
    void OnDisable() override { IsPointerDown = false; }

private:
    // The pointer on the plane z = 0, through the player controller's camera.
    static bool CursorWorld(Vector3& out);
};
