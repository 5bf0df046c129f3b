// Colours an element of the settings kit (its image, or its text) from the
// first settings theme record when it is created. MainSettingsColor takes
// the main colour, SecondarySettingsColor the secondary one. With no record
// the element keeps the colour it was built with.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/SettingsThemeData.h"

class SettingsColor : public Component {
public:
    std::vector<SettingsThemeData> m_ThemesData;
    SettingsThemeData m_ThemeData;

    void Awake() override;

protected:
    virtual Color ColorOf(const SettingsThemeData& theme) const = 0;
};
