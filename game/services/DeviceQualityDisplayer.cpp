/*
 * Rebuilds both lines from the live engine level and the active tier each frame, so a change of
 * level shows without any event. The strings are kept even when no Text is attached.
 */
#include "game/services/DeviceQualityDisplayer.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Text.h"
#include "game/core/Progression.h"
#include "game/services/QualityController.h"

void DeviceQualityDisplayer::Update() {
    m_GraphicsLine = "Graphics quality : " + QualitySettings::currentName();
    const QualityConfig* tier = QualityController::Active();
    // No tier is active when the quality data failed to load; the name is then left blank.
    m_GameplayLine = "Gameplay quality: " + (tier ? tier->name : std::string());
    if (m_GraphicsQualityText) m_GraphicsQualityText->text = m_GraphicsLine;
    if (m_GameplayQualityText) m_GameplayQualityText->text = m_GameplayLine;
}

void DeviceQualityDisplayer::SetLevel5() { Progression::SetLevel(5); }

void DeviceQualityDisplayer::ClearPrefs() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}
