// The play control of the between-steps offer: a press resumes play through
// the rewarded extra-ball manager, which hides its offer.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class onButtonPlayInterStep : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& /*e*/) override {}
};
