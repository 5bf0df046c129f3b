// The A/B-test cohorts the game knows, and the test against the player's
// cohort. The cohort comes from Tavlor and is compared by exact,
// case-sensitive equality, afresh at every test; the default group ("") is
// in no cohort, so every Is() is false and every !Is() true.
#pragma once
#include <span>
#include <string>
#include <string_view>

class Cohort {
public:
    static constexpr const char* AB_NoHand = "AB_NoHand";                       // the cup's hand is hidden
    static constexpr const char* AB_BreakableWallEnding = "AB_BreakableWallEnding";  // last step without side slides
    static constexpr const char* AB_PreviousVersion = "AB_PreviousVersion";     // earlier generation rules
    static constexpr const char* AB_PreviousVersion_1_6 = "AB_PreviousVersion_1_6";  // earlier play rules
    static constexpr const char* AB_StarsThersholds_Easier1 = "AB_StarsThersholds_Easier1";
    static constexpr const char* AB_StarsThersholds_Harder1 = "AB_StarsThersholds_Harder1";
    static constexpr const char* AB_BonusLevelProgress = "AB_BonusLevelProgress";  // every fifth level a bonus level
    static constexpr const char* AB_ZoningTheme = "AB_ZoningTheme";             // zoned themes, newer visuals
    static constexpr const char* AB_LeaderboardBalancing = "AB_LeaderboardBalancing";
    static constexpr const char* AB_BalancingMultValue1 = "AB_BalancingMultValue1";
    static constexpr const char* AB_MultiplierFixed = "AB_MultiplierFixed";     // weaker multipliers
    static constexpr const char* AB_SpeedUpButton = "AB_SpeedUpButton";         // the speed-up button's timer runs

    // Every name above, in this order.
    static std::span<const char* const> All();

    // The player's cohort, as the facade answers it now.
    static std::string Current();
    // The player is in `name` (exact equality with the current cohort).
    static bool Is(std::string_view name);
};
