// The settings panel, opened from the menu's settings button: the sound and
// haptic managers' switches ("switchSon", "switchVibrate"), the privacy notice, and a close button. It shows the
// stored state of both switches as soon as it opens. The privacy button is
// there when the publisher's services say privacy rules apply (the local
// facade says they do) and opens a short notice.
#pragma once
#include <string>

#include "game/ui/View.h"

class Image;

class SettingsView : public View<SettingsView> {
public:
    static constexpr const char* kCanvasName = "SettingsView";
    static constexpr const char* kSoundPath = "SettingsView/Center/Panel/Column/Sound";
    static constexpr const char* kVibratePath = "SettingsView/Center/Panel/Column/Vibrate";
    static constexpr const char* kPrivacyPath = "SettingsView/Center/Panel/Column/Privacy";
    static constexpr const char* kClosePath = "SettingsView/Center/Panel/Column/Close";
    // The privacy notice's OK, in the popup service's canvas.
    static constexpr const char* kPrivacyOkPath = "Popups/PrivacyNotice/Window/Panel/Margin/Column/Ok";

    Image* m_ButtonVibrate = nullptr;
    Image* m_ButtonSound = nullptr;
    std::string m_SpriteVibrateOn = "icon_vibration_on";
    std::string m_SpriteVibrateOff = "icon_vibration_off";
    std::string m_SpriteSoundOn = "icon_sound_on";
    std::string m_SpriteSoundOff = "icon_sound_off";
    GameObject* m_ButtonGDPR = nullptr;

    void Show() override;
    void CloseClicked();
    void SoundClicked();
    void VibrateClicked();
    void GDPRClicked();
    void UpdateButtons();

    // The sound and haptic managers' switches, read again from the store.
    static void RefreshSwitches();

    static SettingsView* Create();
    static void RegisterGallery();
};
