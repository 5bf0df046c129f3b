/*
 * Reaches the flags through the live singleton, so callers need no instance of their own.
 */
#include "game/config/FeatureManager.h"

#include "engine/core/GameObject.h"

void FeatureManager::Awake() { DontDestroyOnLoad(gameObject()); }

FeatureConfiguration* FeatureManager::Config() {
    FeatureManager* manager = Instance();
    return manager ? manager->_configuration.get() : nullptr;
}

bool FeatureManager::IsOn(Feature FeatureConfiguration::*flag) {
    // The null test must come first, since the member pointer is applied to config.
    FeatureConfiguration* config = Config();
    return config && (config->*flag).IsEnabled();
}
