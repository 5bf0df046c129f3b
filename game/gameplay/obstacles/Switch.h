// The delete switch on a gate: a small toggle whose knob slides across when
// the gate is removed, with a burst of sparks and the clip "PlayerSwitchOn".
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

class Animator;
class GameObject;
class ParticleSystem;

class Switch : public Component {
public:
    static constexpr const char* kSwitchOnClip = "PlayerSwitchOn";

    GameObject* m_Handle = nullptr;
    ParticleSystem* m_ActivationPS = nullptr;
    Animator* m_ActivationAnimation = nullptr;

    // Plays the burst and the clip, then waits `animationTime` seconds.
    Routine SwitchOn(float animationTime);
    bool IsOn() const { return m_On; }

    void Start() override;

private:
    bool m_On = false;
};
