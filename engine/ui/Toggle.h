// An on/off control (the settings switches): a click flips isOn and raises
// onValueChanged with the new value; its graphic (the check mark or the "on"
// picture) shows only while it is on.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    // Shown while on; may be empty.
    Ref<Graphic> graphic;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowGraphic();
    bool m_IsOn = true;
};
