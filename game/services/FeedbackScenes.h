// Puts the sound and haptic managers into the scenes: the ambient loop into
// "launcher_01" (it survives every level), the sound manager (with its audio
// source) and the haptic manager into "game_01", after the quality tier.
#pragma once

class FeedbackScenes {
public:
    static constexpr const char* AmbianceContributor = "AmbianceSoundManager";
    static constexpr const char* SoundContributor = "SoundManager";
    static constexpr const char* HapticContributor = "HapticManager";

    static void Register();
};
