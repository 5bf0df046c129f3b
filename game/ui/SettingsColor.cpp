/*
 * Tints the Graphic on its own object once, in Awake, multiplying alphas: a theme alpha of 0.5
 * over 0.5 gives 0.25.
 */
#include "game/ui/SettingsColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void SettingsColor::Awake() {
    m_ThemesData = SettingsThemeData::All();
    if (m_ThemesData.empty()) return;
    m_ThemeData = m_ThemesData.front();
    if (Graphic* graphic = GetComponent<Graphic>()) {
        Color c = ColorOf(m_ThemeData);
        c.a *= graphic->color.a;  // keeps a fade the element was built with
        graphic->color = c;
    }
}
