/*
 * Switches two object lists by one Matches result and repaints the enabled list only on a match;
 * an override of Matches steers both.
 */
#include "game/level/SwitchingObjectByCohort.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/config/Cohort.h"

bool SwitchingObjectByCohort::Matches() const { return Cohort::Current() == m_CohortName; }

void SwitchingObjectByCohort::Start() {
    const bool match = Matches();
    for (GameObject* g : m_disableIfNot)
        if (g) g->SetActive(!match);
    // Runs second, so an object in both lists ends up active on a match.
    for (GameObject* g : m_enableIf)
        if (g) g->SetActive(match);
}

void SwitchingObjectByCohort::ApplyMaterial(const MaterialPtr& _material) {
    if (!_material || !Matches()) return;
    for (GameObject* g : m_enableIf)
        if (g)
            if (auto* r = g->GetComponent<Renderer>()) r->SetSharedMaterial(_material);
}
