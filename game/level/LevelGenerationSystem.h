// Base of the level generators: one operation that builds a whole level in
// the scene and says what it built.
#pragma once
#include "game/level/LevelInfo.h"

class LevelGenerationSystem {
public:
    virtual ~LevelGenerationSystem() = default;
    virtual LevelInfo CreatLevel() = 0;
};
