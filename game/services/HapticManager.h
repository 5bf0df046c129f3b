// Short vibrations of the engine's fixed kinds, with a least gap between
// two: the quality tier's HapticMaxFrequency (0.6 s until a manager has
// read it). The switch "switchVibrate" (1 on, 0 off; first value from the
// tier's IsHapticActiveByDefault) turns them all off.
//
// Beats (ImpactMediumBeat, the leaderboard's climb) are queued and played
// 0.02 s apart, whatever the gap, so a fast climb still feels like a roll;
// switching vibration off drops the queued ones.
//
// The manager installs itself as the level run's haptic player
// (LevelRunFeedback).
#pragma once
#include "game/core/LevelRunFeedback.h"
#include "game/foundation/SingletonMB.h"

enum class HapticKind;

class HapticManager : public SingletonMB<HapticManager> {
public:
    static constexpr const char* kSwitchKey = "switchVibrate";
    static constexpr float kBeatGap = 0.02f;

    static inline bool canVibrate = true;
    static inline float m_LastHaptic = -1000.f;     // game time of the last vibration
    static inline float m_HapticFrequency = 0.6f;   // least seconds between two

    int m_NbrMediumHaptic = 0;  // queued beats
    float m_TimingBeat = 0.f;   // earliest game time of the next beat

    static void Soft();
    static void ImpactLight();
    static void ImpactMedium();
    static void ImpactHeavy();
    static void Success();
    static void Failure();
    // Queues one medium impact for the beat player.
    void ImpactMediumBeat();

    static bool IsHapticReady();
    static void refreshIsMute();
    static void SwitchOnOff();
    // The switch's value before anything is stored (and for a stored value
    // of the wrong type): the active tier's IsHapticActiveByDefault.
    static int DefaultSwitch();

    void PlayLevelHaptic(LevelHaptic impact);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroySpecific() override;

private:
    static void Emit(HapticKind kind);
    static void DropBeatsWhenOff();
};
