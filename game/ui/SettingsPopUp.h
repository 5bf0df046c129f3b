// The settings kit's pop-up: a title with a close button, the sound and
// vibration switches and the privacy button (WithdrawConsentButton), each a row of the list, bound to the stored switches
// by the kit's controls (SoundToggle, HapticToggle, CloseSettingsButton) and
// coloured by the settings theme (MainSettingsColor, SecondarySettingsColor).
// The game's own settings panel is SettingsView; this one is opened from the
// debug panel ("Settings kit pop-up") so designers can compare the two.
//
// A MetaView: it fades in and out on unscaled time (so it opens over a
// paused game) and its controls take taps once it is fully shown. Each
// opening shows the switches as stored (the game's own panel may have
// changed them meanwhile).
//
// SettingsKit/Panel [Backdrop, Frame [Center [Card [Column [
//     Header [Title, Close], Sound [Icon, Label, Switch [Checkmark, Knob]],
//     Vibration [Icon, Label, Switch [Checkmark, Knob]], Privacy [WithdrawConsent]]]]]]
#pragma once
#include <string>

#include "game/ui/MetaView.h"

class HapticToggle;
class SoundToggle;
class WithdrawConsentButton;

class SettingsPopUp : public MetaView<SettingsPopUp> {
public:
    static constexpr const char* kCanvasName = "SettingsKit";
    static constexpr const char* kDebugOption = "Settings kit pop-up";
    static constexpr const char* kClosePath = "SettingsKit/Panel/Frame/Center/Card/Column/Header/Close";
    static constexpr const char* kSoundPath = "SettingsKit/Panel/Frame/Center/Card/Column/Sound/Switch";
    static constexpr const char* kVibrationPath = "SettingsKit/Panel/Frame/Center/Card/Column/Vibration/Switch";
    static constexpr const char* kWithdrawConsentPath = "SettingsKit/Panel/Frame/Center/Card/Column/Privacy/WithdrawConsent";

    SoundToggle* m_SoundToggle = nullptr;
    HapticToggle* m_HapticToggle = nullptr;
    WithdrawConsentButton* m_WithdrawConsentButton = nullptr;

    // The switches as stored, then the fade in.
    void Show(const std::string& callerFilePath = "") override;
    bool IsShown() const { return m_Visible; }
    // Fully shown: the controls take taps.
    bool IsUp() const { return m_Visible && !m_InTransition; }

    // The settings canvas template: the pop-up's canvas in the scene being built, hidden.
    static SettingsPopUp* Create();
    // Shows the scene's pop-up (Instance()), made from the template when there is none.
    static SettingsPopUp* Open();

    static void RegisterDebugOption();
    // The gallery's "SettingsKit", with sound on and off.
    static void RegisterGallery();
};
