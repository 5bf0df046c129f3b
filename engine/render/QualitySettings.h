// The engine's graphics quality levels (0 "Very Low" .. 4 "Very High") and the
// rendering settings they drive, plus the shadow distance.
//
// Level effects: how round balls and pins are (segments), how many particles
// a burst may spawn, whether trails are drawn, and whether shadows are cast.
#pragma once
#include <string>
#include <vector>

class QualitySettings {
public:
    static constexpr int kLevelCount = 5;
    static const std::vector<std::string>& names();
    static int GetQualityLevel() { return s_Level; }
    // Clamped to 0 .. 4.
    static void SetQualityLevel(int level);
    static const std::string& currentName() { return names()[static_cast<size_t>(s_Level)]; }

    // Objects closer to the camera than this (world units) cast a drop shadow.
    static float shadowDistance() { return s_ShadowDistance; }
    static void SetShadowDistance(float d) { s_ShadowDistance = d < 0.f ? 0.f : d; }

    // Settings that follow the level.
    static int circleSegments();        // rim vertices of a ball
    static float particleBudget();      // share of the particles a burst asks for
    static bool trailsEnabled();
    static bool shadowsEnabled();

    static void Reset();

private:
    static inline int s_Level = 3;
    static inline float s_ShadowDistance = 20.f;
};
