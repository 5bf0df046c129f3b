// What one generation built: the "Level" root every step hangs under, how
// many steps it has, and every object placed, in build order.
#pragma once
#include <vector>

#include "game/level/LevelBuiltObject.h"

class GameObject;

struct LevelInfo {
    GameObject* Level = nullptr;
    int NumberOfStep = 0;
    std::vector<LevelBuiltObject> BuiltObjects;
};
