/*
 * Turns a gate into a pit-stop bar and clears its icon once the bar is used. Show picks the star
 * or the video icon from PitstopController's star setting, and VideoWatched asks that setting
 * again. Either way it then stores that a first bar was used, which ends the first-bar rule there.
 */
#include "game/gameplay/obstacles/PitstopBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/gameplay/obstacles/Obstacle.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/obstacles/PitstopController.h"

bool PitstopBar::IsStar() const { return PitstopController::IsStar(); }

void PitstopBar::Show(float xScale) {
    const bool star = IsStar();
    if (m_StarsIcon) m_StarsIcon->SetActive(star);
    if (m_VideoIcon) m_VideoIcon->SetActive(!star);
    if (m_Parent) m_Parent->SetActive(true);
    // As wide as the gate's look: the slot less the thin wall beside it.
    const float width = std::max(xScale - Obstacle::PatternWallWidth(), 0.5f);
    if (m_Band) m_Band->SetLocalScale(Vector3(width, 0.9f, 1.f));
    if (m_Particles) {
        m_Particles->shape.scale = Vector3(xScale, 0.f, 1.f);  // as the bar is long
        m_Particles->Play();
    }
}

void PitstopBar::VideoWatched() {
    if (IsStar()) {
        const Vector3 from = m_StarsIcon ? m_StarsIcon->transform()->position() : transform()->position();
        if (m_Parent) m_Parent->SetActive(false);
        // FlyStar is empty until the HUD installs it; the bar is then hidden without a flight.
        if (FlyStar) FlyStar(from);
    } else if (m_VideoIcon) {
        m_VideoIcon->SetActive(false);
    }
    PitstopController::SetFirstPitstopBarShown(true);
}
