// Removes a short-lived object (an effect) after `delay` seconds of game
// time, counted from its first frame; destroyme() removes it at once.
#pragma once
#include "engine/core/Component.h"

class DestroyMe : public Component {
public:
    float delay = 0.f;  // seconds; 0 or less: the object stays until destroyme()

    void destroyme();

    void Start() override;
};
