// What a touch on a collectible means: whether the collider that touched it
// collects it, and the feedback of a catch. The level run provides the
// concrete handler (only its balls collect).
#pragma once
#include "engine/core/Component.h"

class Collider2D;

class AbstractCollectibleHandler : public Component {
public:
    virtual bool IsPickupCollectedWithCollision(Collider2D* collider) = 0;
    virtual void DoHaptics() = 0;
};
