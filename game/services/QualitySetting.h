// One row of the device table: the class a device gets when its GPU is
// listed here, or when it has at least this much memory and this many
// processors.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/services/QualityLevel.h"

struct QualitySetting {
    QualityLevel level = QualityLevel::VERY_LOW;
    // Absent when the row matches by memory and processors only.
    std::optional<std::vector<std::string>> gpuModels;
    int minMemory = 0;    // system memory, MB
    int minCpuCount = 0;  // processor count
};
