// Base of the controls the player presses (buttons, toggles): an
// interactable switch, the canvas groups' interactable switch above it, and
// a colour tint on its target graphic for the pressed and disabled looks.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

class RectTransform;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // The graphic tinted by the control's state; the Graphic on the same
    // object when left empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    // Used while the target graphic names no theme type; else its style's tints.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return m_Pressed; }
    RectTransform* rectTransform() const;

    void Awake() override;
    void LateUpdate() override;  // keeps the tint in step with the state
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    bool m_Pressed = false;
};

// Whether every canvas group above `go` (itself included) lets the player interact.
bool CanvasGroupsAllowInteraction(const GameObject* go);
