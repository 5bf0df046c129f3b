// The device classification table: which quality class a phone gets from its
// GPU name, memory and processor count.
#pragma once
#include <string>
#include <vector>

#include "game/services/QualitySetting.h"

// What the classifier knows about the device it runs on.
struct DeviceInfo {
    std::string graphicsDeviceName;  // "" when the platform does not say
    int systemMemorySize = 0;        // MB
    int processorCount = 0;

    // The machine the game runs on (GPU name unknown on desktop builds).
    static DeviceInfo Current();
};

struct DeviceQualityConfig {
    std::vector<QualitySetting> androidLevels;

    // Rows are tried from the lowest class up. A row that names the device's
    // GPU decides at once; otherwise every row whose memory and processor
    // minimums the device meets raises the result, so the highest such row
    // wins unless a lower or equal row names the GPU first.
    QualityLevel GetQualityLevel(const DeviceInfo& device) const;
    QualityLevel GetQualityLevel() const { return GetQualityLevel(DeviceInfo::Current()); }
};
