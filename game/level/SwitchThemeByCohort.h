// A cohort switch that also matches on the bonus levels of the cohort
// "AB_BonusLevelProgress" (every fifth level after the first: 6, 11, 16, ...),
// so that parts dressed for the bonus theme show there too.
#pragma once
#include "game/level/SwitchingObjectByCohort.h"

class SwitchThemeByCohort : public SwitchingObjectByCohort {
public:
    bool Matches() const override;

    // Level `level` is a bonus-progress level: not 1, and 1 more than a multiple of 5.
    static bool IsBonusProgressLevel(int level) { return level > 1 && (level - 1) % 5 == 0; }
};
