/*
 * Runs a gate's delete switch: Start silences the burst, and the SwitchOn coroutine wakes it and
 * ends after the given time.
 */
#include "game/gameplay/obstacles/Switch.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

void Switch::Start() {
    if (!m_ActivationPS) return;
    m_ActivationPS->Stop(true, true);
    m_ActivationPS->gameObject()->SetActive(false);
}

Routine Switch::SwitchOn(float animationTime) {
    m_On = true;
    if (m_ActivationPS) {
        // Start turned this object off, so it must be active before Play.
        m_ActivationPS->gameObject()->SetActive(true);
        m_ActivationPS->Play();
    }
    if (m_ActivationAnimation) m_ActivationAnimation->Play(kSwitchOnClip);
    co_await WaitForSeconds(animationTime);
}
