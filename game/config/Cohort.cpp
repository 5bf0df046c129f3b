/*
 * Lists the known cohort names and asks Tavlor for the player's cohort on each call, keeping no
 * copy, so a changed cohort shows at the next test.
 */
#include "game/config/Cohort.h"

#include "game/publishing/Tavlor.h"

std::span<const char* const> Cohort::All() {
    // Static, because the returned span only points at this array and must outlive the call.
    static const char* const names[] = {AB_NoHand,
                                        AB_BreakableWallEnding,
                                        AB_PreviousVersion,
                                        AB_PreviousVersion_1_6,
                                        AB_StarsThersholds_Easier1,
                                        AB_StarsThersholds_Harder1,
                                        AB_BonusLevelProgress,
                                        AB_ZoningTheme,
                                        AB_LeaderboardBalancing,
                                        AB_BalancingMultValue1,
                                        AB_MultiplierFixed,
                                        AB_SpeedUpButton};
    return names;
}

std::string Cohort::Current() { return Tavlor::GetPlayerCohort(); }

// Compares whole names, so "AB_PreviousVersion" does not match a player in
// "AB_PreviousVersion_1_6".
bool Cohort::Is(std::string_view name) { return Tavlor::GetPlayerCohort() == name; }
