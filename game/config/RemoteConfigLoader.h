// The configuration gate of the start scene and the holder of every
// configuration record.
//
// The gate: the game scene may load once the publisher's services have
// started (their remote values would then be known), or after 3 seconds of
// real time at most, whichever comes first. OnLoadingFinished is raised
// exactly once per loader.
//
// The records: one process-wide instance of each, created with its defaults
// before first use. A designer's publisher settings file may set fields once
// at start (PublisherSettingsFile); nothing in the game writes to them.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/config/BiggerLevelConfig.h"
#include "game/config/BreakableMysteryPrize.h"
#include "game/config/BubbleRewardConfig.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/DrawerShopConfig.h"
#include "game/config/EndGameSpeedConfig.h"
#include "game/config/GeneralConfig.h"
#include "game/config/InteractiveObstacleConfig.h"
#include "game/config/NativeAdsConfig.h"
#include "game/config/PachinkoEndingConfig.h"
#include "game/config/PitStopConfig.h"
#include "game/config/PitstopBarConfig.h"
#include "game/config/RestingBonusConfig.h"
#include "game/config/VeskoTestsConfig.h"

class RemoteConfigLoader : public Component {
public:
    // Longest wait for the publisher's services, in seconds of real time.
    static constexpr float c_EmergencyDelay = 3.f;

    static inline Event<> OnLoadingFinished;
    static inline bool IsLoaded = false;

    // The records, in the holder's order. (Qualified type names: each member
    // is named after its record type.)
    static inline ::GeneralConfig GeneralConfig;
    static inline ::EndGameSpeedConfig EndGameSpeedConfig;
    static inline ::InteractiveObstacleConfig InteractiveObstacleConfig;
    static inline ::PitStopConfig PitStopConfig;
    static inline ::VeskoTestsConfig VeskoTests;
    static inline ::PachinkoEndingConfig PachinkoEndingConfig;
    static inline ::BreakableMysteryPrize MysteryPrize;
    static inline ::DrawerShopConfig DrawerShopConfig;
    static inline ::BiggerLevelConfig BiggerLevelConfig;
    static inline ::CurrencyConfig CurrencyConfig;
    static inline ::BubbleRewardConfig BubbleRewardConfig;
    static inline ::RestingBonusConfig RestingBonusConfig;
    static inline ::PitstopBarConfig PitstopBarConfig;
    static inline ::NativeAdsConfig NativeAdsConfig;

    void Awake() override;
    void OnDestroy() override;

    // Every record back to its defaults, the gate closed and its listeners
    // gone (tests).
    static void ResetToDefaults();

private:
    void OnTavlorInitFinished();
    Routine EmergencyDelay(float delay);

    bool m_GateOpened = false;
    double m_CreatedAt = 0.0;
};
