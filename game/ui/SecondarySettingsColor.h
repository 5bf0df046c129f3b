// A settings kit element in the theme's secondary colour (an "off" switch).
#pragma once
#include "game/ui/SettingsColor.h"

class SecondarySettingsColor : public SettingsColor {
protected:
    Color ColorOf(const SettingsThemeData& theme) const override { return theme.m_SecondaryColor; }
};
