// A whole-number range whose draws include both ends.
#pragma once

struct IntRange {
    int Min = 0;
    int Max = 0;
    int SavedValue = 0;  // carried with the record, not read by the level code

    // A uniform draw in [Min, Max], both ends included, from the global source.
    int ValueInRange() const;
};
