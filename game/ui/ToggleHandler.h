// A settings control on a toggle: takes the toggle on its object when
// created and answers each change of its value with OnButtonClicked; shows
// its row when enabled.
//
// The kit's switches also carry a knob (slid to the right while on) and the
// row's icon (its on and off pictures); both follow the toggle.
#pragma once
#include <string>

#include "game/ui/SettingsHandler.h"

class Image;
class RectTransform;
class Toggle;

class ToggleHandler : public SettingsHandler {
public:
    static constexpr float kOffIconAlpha = 0.55f;

    Toggle* m_Toggle = nullptr;

    RectTransform* m_Knob = nullptr;  // optional
    float m_KnobTravel = 0.f;         // canvas units from the centre, each way
    Image* m_Icon = nullptr;          // optional
    std::string m_OnSprite, m_OffSprite;

    void Awake() override;
    void OnEnable() override;

    // Puts the toggle at `on` without raising its change, and the knob and icon with it.
    void ShowState(bool on);
    // Shows the stored state (what StoredState reads).
    void Refresh() { ShowState(StoredState()); }

protected:
    // The state to show when enabled; a plain toggle keeps its own.
    virtual bool StoredState() const;
    virtual void OnButtonClicked(bool IsSelected) { (void)IsSelected; }
};
