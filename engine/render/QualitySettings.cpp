/*
 * Maps one static level to the settings drawing code asks for, by table or by threshold.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Math.h"

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Very Low", "Low", "Medium", "High", "Very High"};
    return n;
}

// The clamp keeps s_Level a valid index for the tables below, which do no check of their own.
void QualitySettings::SetQualityLevel(int level) { s_Level = Mathf::Clamp(level, 0, kLevelCount - 1); }

int QualitySettings::circleSegments() {
    static const int seg[kLevelCount] = {10, 12, 14, 16, 20};
    return seg[s_Level];
}

float QualitySettings::particleBudget() {
    static const float b[kLevelCount] = {0.25f, 0.5f, 0.75f, 1.f, 1.f};
    return b[s_Level];
}

bool QualitySettings::trailsEnabled() { return s_Level >= 1; }
bool QualitySettings::shadowsEnabled() { return s_Level >= 2; }

// Repeats the header's initial values; change both together.
void QualitySettings::Reset() {
    s_Level = 3;
    s_ShadowDistance = 20.f;
}
