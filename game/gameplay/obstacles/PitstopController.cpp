/*
 * Decides whether the stored level is a pit-stop level, from the remote settings and one flag kept
 * in PlayerPrefs.
 */
#include "game/gameplay/obstacles/PitstopController.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/Progression.h"

const PitstopBarConfig& PitstopController::Config() { return RemoteConfigLoader::PitstopBarConfig; }

bool PitstopController::IsStar() { return Config().IsStar; }

bool PitstopController::FirstPitstopBarShown() { return PlayerPrefs::GetInt(kFirstShownKey, 0) == 1; }

void PitstopController::SetFirstPitstopBarShown(bool shown) { PlayerPrefs::SetInt(kFirstShownKey, shown ? 1 : 0); }

bool PitstopController::IsPitstopTime(int level, const PitstopBarConfig& config, bool firstShown) {
    // With FirstLevel 5 and LevelInterval 4, level 6 passes here while no bar has been used;
    // afterwards 8, 12 and so on pass by the interval. That test does not look at FirstLevel, so
    // level 4 passes too.
    if (level >= config.FirstLevel && !firstShown) return true;
    // A negative interval is as good as none: no level is a multiple of it.
    return config.LevelInterval > 0 && level % config.LevelInterval == 0;
}

bool PitstopController::IsPitstopTime() {
    if (!FeatureManager::IsOn(&FeatureConfiguration::PitstopBar)) return false;
    return IsPitstopTime(Progression::Level(), Config(), FirstPitstopBarShown());
}
