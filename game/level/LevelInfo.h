// What one generation built: the "Level" root every step hangs under, and
// how many steps it has.
#pragma once

class GameObject;

struct LevelInfo {
    GameObject* Level = nullptr;
    int NumberOfStep = 0;
};
