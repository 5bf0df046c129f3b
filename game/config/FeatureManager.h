// The door to the feature flags. Lives in the start scene and survives every
// scene load, so one instance serves every game scene; without one, no flag
// can be asked (Config() is null) and callers treat every feature as off.
#pragma once
#include <memory>

#include "game/config/FeatureConfiguration.h"
#include "game/foundation/SingletonMB.h"

class FeatureManager : public SingletonMB<FeatureManager> {
public:
    // The configuration asset; the scene may hand another one in.
    std::shared_ptr<FeatureConfiguration> _configuration = std::make_shared<FeatureConfiguration>();

    void Awake() override;

    // The live instance's configuration, or null without an instance.
    static FeatureConfiguration* Config();
    // Shorthand for callers: the flag of the live configuration, false
    // without one. FeatureManager::IsOn(&FeatureConfiguration::Shop).
    static bool IsOn(Feature FeatureConfiguration::*flag);
};
