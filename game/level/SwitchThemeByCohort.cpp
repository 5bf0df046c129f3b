/*
 * Widens the inherited match, which the base class's Start and ApplyMaterial pick up through the
 * virtual call.
 */
#include "game/level/SwitchThemeByCohort.h"

#include "game/config/Cohort.h"
#include "game/core/Progression.h"

bool SwitchThemeByCohort::Matches() const {
    if (SwitchingObjectByCohort::Matches()) return true;
    return IsBonusProgressLevel(Progression::Level()) && Cohort::Is(Cohort::AB_BonusLevelProgress);
}
