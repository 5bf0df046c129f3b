// The settings kit's pop-up: a title with a close button, and the sound and
// vibration switches, each a row of the list, bound to the stored switches
// by the kit's controls (SoundToggle, HapticToggle, CloseSettingsButton) and
// coloured by the settings theme (MainSettingsColor, SecondarySettingsColor).
// The game's own settings panel is SettingsView; this one is opened from the
// debug panel ("Settings kit pop-up") so designers can compare the two.
//
// It fades in and out on unscaled time (so it opens over a paused game);
// its controls take taps once it is fully shown, and while hidden its panel
// is inactive, so each opening shows the switches as stored.
//
// SettingsKit/Panel [Backdrop, Frame [Center [Card [Column [
//     Header [Title, Close], Sound [Icon, Label, Switch [Checkmark, Knob]],
//     Vibration [Icon, Label, Switch [Checkmark, Knob]]]]]]]
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class CanvasGroup;
class HapticToggle;
class SoundToggle;

class SettingsPopUp : public Component {
public:
    static constexpr const char* kCanvasName = "SettingsKit";
    static constexpr const char* kDebugOption = "Settings kit pop-up";
    static constexpr const char* kClosePath = "SettingsKit/Panel/Frame/Center/Card/Column/Header/Close";
    static constexpr const char* kSoundPath = "SettingsKit/Panel/Frame/Center/Card/Column/Sound/Switch";
    static constexpr const char* kVibrationPath = "SettingsKit/Panel/Frame/Center/Card/Column/Vibration/Switch";

    CanvasGroup* m_CanvasGroup = nullptr;
    SoundToggle* m_SoundToggle = nullptr;
    HapticToggle* m_HapticToggle = nullptr;
    float m_FadeDuration = 0.2f;  // seconds of real time, each way

    Event<> OnShow;  // as it starts to show
    Event<> OnHide;  // once it has faded out

    void Show();
    void Hide();
    // Hidden at once, without a fade or OnHide (a pop-up just made).
    void HideNow();
    bool IsShown() const { return m_Shown; }
    // Fully shown: the controls take taps.
    bool IsUp() const;

    // The settings canvas template: the pop-up's canvas in the scene being built, shown.
    static SettingsPopUp* Create();
    // The scene's pop-up (shown or not), null when none.
    static SettingsPopUp* Instance();
    // Shows the scene's pop-up, made from the template when there is none.
    static SettingsPopUp* Open();

    static void RegisterDebugOption();
    // The gallery's "SettingsKit", with sound on and off.
    static void RegisterGallery();

    void Update() override;

private:
    bool m_Shown = true;
    bool m_Fading = false;
};
