// The device classes the quality table sorts phones into. The values match
// the engine's graphics quality levels 0 to 3 (the engine has one more, 4).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

enum class QualityLevel : int32_t {
    VERY_LOW = 0,
    LOW = 1,
    MEDIUM = 2,
    HIGH = 3,
};

// "VERY_LOW", "LOW", "MEDIUM", "HIGH": the names the asset files use.
std::string_view QualityLevelName(QualityLevel level);
std::optional<QualityLevel> ParseQualityLevel(std::string_view name);
