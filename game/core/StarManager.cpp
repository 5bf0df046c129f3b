/*
 * Loads the star total on first use, then stores each change before raising OnStarCollected.
 */
#include "game/core/StarManager.h"

#include "engine/prefs/PlayerPrefs.h"

int StarManager::CumulatedStars() {
    if (m_CumulatedStars < 0) m_CumulatedStars = PlayerPrefs::GetInt("cumulatedstars", 0);
    return m_CumulatedStars;
}

void StarManager::SetCumulatedStars(int value) {
    m_CumulatedStars = value;
    PlayerPrefs::SetInt("cumulatedstars", value);
    OnStarCollected.Invoke();
}
