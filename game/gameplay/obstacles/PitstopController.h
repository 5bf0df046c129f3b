// The pit-stop bar's rules (no state of its own): on which levels hidden
// multiplier gates become bars, and whether a bar gives a star.
#pragma once

struct PitstopBarConfig;

class PitstopController {
public:
    static constexpr const char* kFirstShownKey = "Ostrel.Optimization.PitstopBar.FirstShown";

    // Never while the pit-stop bar feature is off. With L the stored level:
    // on the first level from FirstLevel on until a bar has been used, and
    // then on every LevelInterval-th level (never by interval when the
    // interval is 0 or below).
    static bool IsPitstopTime();
    static bool IsPitstopTime(int level, const PitstopBarConfig& config, bool firstShown);
    static bool IsStar();
    static bool FirstPitstopBarShown();
    static void SetFirstPitstopBarShown(bool shown);
    static void CollectPitstopBar() { SetFirstPitstopBarShown(true); }
    static const PitstopBarConfig& Config();
};
