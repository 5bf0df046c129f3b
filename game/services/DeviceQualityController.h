// Start-up component for phones: classifies the device with the quality
// table and sets the engine's quality level from it. Desktop and headless
// runs do not use it (FpsController sets the level there).
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/services/DeviceQualityConfig.h"

class DeviceQualityController : public Component {
public:
    DeviceQualityConfig m_DeviceQualityConfig;  // from assets/quality.json unless a scene sets rows
    std::optional<DeviceInfo> m_Device;          // the device to classify; this machine when empty

    void Awake() override;
};
