// A column slot of an obstacle line that stayed empty: where teleporters
// and collectibles may go later.
#pragma once
#include "engine/core/Math.h"

struct LevelPatternEmptySlot {
    Vector3 m_Position;  // the slot's centre
    Vector2 m_Size;      // slot width, and the obstacle height of its line
};
