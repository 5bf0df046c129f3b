// The settings button in the menu's top corner (the replay button takes
// that corner once play begins). It opens the settings panel.
#pragma once
#include "game/ui/View.h"

class SettingsButtonView : public View<SettingsButtonView> {
public:
    static constexpr const char* kCanvasName = "SettingsButtonView";
    static constexpr const char* kButtonPath = "SettingsButtonView/SafeArea/Column/Row/Settings";

    static SettingsButtonView* Create();
};
