// Loads the game scene once the configuration gate is open. Lives in the
// start scene and survives every scene load; it also keeps the screen awake
// while the app runs.
#pragma once
#include "engine/core/Component.h"

class Launcher : public Component {
public:
    void Awake() override;
    void LoadGame();
};
