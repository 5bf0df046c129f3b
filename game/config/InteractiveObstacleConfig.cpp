/*
 * Opens the obstacles only when both switch and game count allow.
 */
#include "game/config/InteractiveObstacleConfig.h"

#include "engine/prefs/PlayerPrefs.h"

bool InteractiveObstacleConfig::IsEnabledAndGameCountIsEnough() const {
    return IsEnabled && PlayerPrefs::GetInt("nbrPartie", 0) > 4;
}
