// A pressable control: onPointerDown when the press begins on it, onPointerUp
// when that press ends, onClick when it ends over the button. Nothing is
// raised while it is not interactable (itself or a canvas group above).
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    // As if the player clicked it (tests, keyboard shortcuts); respects interactable.
    void Press();
};
