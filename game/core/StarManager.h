// The star total ("cumulatedstars"), which pays for skins. A scene singleton
// of the game scene; cached after its first read.
#pragma once
#include "engine/core/Event.h"
#include "game/foundation/SingletonMB.h"

class StarManager : public SingletonMB<StarManager> {
public:
    Event<> OnStarCollected;  // after every change of the total

    int CumulatedStars();
    // Caches, stores, then raises OnStarCollected.
    void SetCumulatedStars(int value);
    void SetStar(int value) { SetCumulatedStars(value); }
    void AddStar(int value) { SetCumulatedStars(CumulatedStars() + value); }

private:
    int m_CumulatedStars = -1;  // -1: not loaded yet
};
