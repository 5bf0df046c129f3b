#include "game/gameplay/ShakeCam.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/PerlinNoise.h"

void ShakeCam::Start() { coefShake = 0.f; }

void ShakeCam::Update() {
    if (coefShake > 0.f) {
        // The frame's real duration: the game's delta undone of the time
        // scale. (A paused game, time scale 0, still counts real time.)
        coefShake -= Time::unscaledDeltaTime();
        const float scale = Time::timeScale();
        const float t = scale > 0.f ? Time::time() * kFrequency / scale : Time::unscaledTime() * kFrequency;
        const float c = std::min(1.f, std::max(0.f, coefShake));
        if (N_Shake)
            N_Shake->SetLocalPosition(Vector3((PerlinNoise::Noise(t, 0.f) - 0.5f) * 2.f * c,
                                              (PerlinNoise::Noise(t, kSecondAxis) - 0.5f) * 2.f * c, 0.f));
        return;
    }
    coefShake = 0.f;
    if (N_Shake) N_Shake->SetLocalPosition(Vector3::zero());
}
