// The level run's collectible handler: only a ball collects, and a catch
// is a medium haptic.
#pragma once
#include "game/retention/AbstractCollectibleHandler.h"

class CollectibleHandler : public AbstractCollectibleHandler {
public:
    bool IsPickupCollectedWithCollision(Collider2D* collider) override;
    void DoHaptics() override;
};
