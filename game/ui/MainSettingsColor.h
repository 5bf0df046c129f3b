// A settings kit element in the theme's main colour (an "on" switch, the icons).
#pragma once
#include "game/ui/SettingsColor.h"

class MainSettingsColor : public SettingsColor {
protected:
    Color ColorOf(const SettingsThemeData& theme) const override { return theme.m_MainColor; }
};
