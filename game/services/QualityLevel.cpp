/*
 * Converts device classes to the names the asset files use and back; parsing compares against the
 * same switch, so the two directions cannot disagree.
 */
#include "game/services/QualityLevel.h"

std::string_view QualityLevelName(QualityLevel level) {
    switch (level) {
        case QualityLevel::VERY_LOW: return "VERY_LOW";
        case QualityLevel::LOW: return "LOW";
        case QualityLevel::MEDIUM: return "MEDIUM";
        case QualityLevel::HIGH: return "HIGH";
    }
    // Only a value outside the enum gets here.
    return "VERY_LOW";
}

std::optional<QualityLevel> ParseQualityLevel(std::string_view name) {
    for (QualityLevel l : {QualityLevel::VERY_LOW, QualityLevel::LOW, QualityLevel::MEDIUM, QualityLevel::HIGH})
        if (QualityLevelName(l) == name) return l;
    return std::nullopt;
}
