// The menu's tap-to-play area: the press (not the release) starts the game,
// so the same touch goes on to tip the cup.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class onButtonPlay : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& /*e*/) override {}
};
