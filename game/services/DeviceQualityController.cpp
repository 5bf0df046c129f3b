/*
 * Runs once in Awake: finds the device rows, classifies the device and hands the level to the
 * engine.
 */
#include "game/services/DeviceQualityController.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "game/services/QualityAssets.h"

void DeviceQualityController::Awake() {
    // Rows set by a scene win. If the shared data failed to load, the table stays empty and the
    // result is VERY_LOW.
    if (m_DeviceQualityConfig.androidLevels.empty())
        if (const QualityAssets* assets = QualityAssets::Shared()) m_DeviceQualityConfig = assets->deviceQualityConfig;
    QualityLevel level = m_DeviceQualityConfig.GetQualityLevel(m_Device ? *m_Device : DeviceInfo::Current());
    QualitySettings::SetQualityLevel(static_cast<int>(level));  // the engine keeps it within 0 .. 4
    Debug::Log(Format("Setting quality level: {0}", QualityLevelName(level)));
}
