// Shakes the camera for a short, decaying while: a node of the camera rig
// wanders on two-dimensional Perlin noise, as far as the time left (capped
// at one unit), and settles back to rest when the time is up. The time runs
// in real seconds, so a shake lasts as long during the fever's fast time.
#pragma once
#include "engine/core/Component.h"

class Transform;

class ShakeCam : public Component {
public:
    // Noise samples per second of game time (divided by the time scale).
    static constexpr float kFrequency = 5.f;
    // The y noise is read this far from the x noise, so the two wander apart.
    static constexpr float kSecondAxis = 21.f;

    Transform* N_Shake = nullptr;
    // Shake time left, in real seconds; below 1 it is also the strength.
    static inline float coefShake = 0.f;

    // Starts a shake of `coef` seconds (replacing one under way).
    static void shakeIt(float coef) { coefShake = coef; }
    // The short shake of a lost level.
    static void gameOver() { shakeIt(0.5f); }

    void Start() override;
    void Update() override;
};
