#include "game/config/RemoteConfigLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/config/ConfigDebugOptions.h"
#include "game/publishing/Tavlor.h"

void RemoteConfigLoader::Awake() {
    IsLoaded = false;
    m_CreatedAt = Time::realtimeSinceStartup();
    // Already started services answer inside this call; the fallback is only
    // armed when the gate is still shut, so it can never open it a second time.
    Tavlor::SubscribeOnInitFinishedEvent(this, &RemoteConfigLoader::OnTavlorInitFinished);
    if (!m_GateOpened) StartCoroutine(EmergencyDelay(c_EmergencyDelay));
    DontDestroyOnLoad(gameObject());
    ConfigDebugOptions::Register(this);
}

void RemoteConfigLoader::OnDestroy() {
    Tavlor::UnSubscribeOnInitFinishedEvent(this, &RemoteConfigLoader::OnTavlorInitFinished);
}

void RemoteConfigLoader::OnTavlorInitFinished() {
    StopAllCoroutines();
    if (m_GateOpened) return;
    m_GateOpened = true;
    IsLoaded = true;
    Debug::Log(Format("Configuration gate open after {0} s of real time", Time::realtimeSinceStartup() - m_CreatedAt));
    OnLoadingFinished.Invoke();
}

Routine RemoteConfigLoader::EmergencyDelay(float delay) {
    co_await WaitForSecondsRealtime(delay);
    // The services never reported: stop listening to them first, so a late
    // report cannot open the gate again, then open it on the defaults.
    Tavlor::UnSubscribeOnInitFinishedEvent(this, &RemoteConfigLoader::OnTavlorInitFinished);
    Debug::Log("The publisher's services did not report their start within 3 s: opening the configuration gate");
    OnTavlorInitFinished();
}

void RemoteConfigLoader::ResetToDefaults() {
    IsLoaded = false;
    OnLoadingFinished.Clear();
    GeneralConfig = {};
    EndGameSpeedConfig = {};
    InteractiveObstacleConfig = {};
    PitStopConfig = {};
    VeskoTests = {};
    PachinkoEndingConfig = {};
    MysteryPrize = {};
    DrawerShopConfig = {};
    BiggerLevelConfig = {};
    CurrencyConfig = {};
    BubbleRewardConfig = {};
    RestingBonusConfig = {};
    PitstopBarConfig = {};
    NativeAdsConfig = {};
}
