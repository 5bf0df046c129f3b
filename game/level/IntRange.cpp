#include "game/level/IntRange.h"

#include "engine/core/Random.h"

int IntRange::ValueInRange() const {
    // Integer draws leave out their upper end, so ask for one more.
    return Random::Range(Min, Max + 1);
}
