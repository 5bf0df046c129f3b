/*
 * Sends vibrations to the engine by two paths. Single impacts go through Emit, which plays at once
 * or drops the request; beats are counted in ImpactMediumBeat and played later by Update. Both
 * paths share the static switch and the time of the last vibration, while the queue belongs to the
 * instance.
 */
#include "game/services/HapticManager.h"

#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/QualityController.h"

namespace {
const ::QualityConfig& Tier() {
    // Static because a reference to it is returned. Without quality data, its defaults give a 0.01
    // s gap and vibration on.
    static const ::QualityConfig fallback;
    const ::QualityConfig* tier = QualityController::Active();
    return tier ? *tier : fallback;
}
}  // namespace

int HapticManager::DefaultSwitch() { return Tier().IsHapticActiveByDefault != 0 ? 1 : 0; }

void HapticManager::Awake() {
    m_HapticFrequency = Tier().HapticMaxFrequency;
    // The first run stores the tier's default, so a later change of tier does not flip the switch.
    if (!PlayerPrefs::HasKey(kSwitchKey)) PlayerPrefs::SetInt(kSwitchKey, DefaultSwitch());
    LevelRunFeedback::HapticPlayer = [](LevelHaptic impact) {
        // The instance is looked up at each call instead of captured, so the callback holds no
        // pointer to a destroyed manager.
        if (HapticManager* hm = Instance()) hm->PlayLevelHaptic(impact);
    };
}

void HapticManager::Start() { refreshIsMute(); }

void HapticManager::OnDestroySpecific() { LevelRunFeedback::HapticPlayer = nullptr; }

bool HapticManager::IsHapticReady() {
    // With a 0.6 s gap and the last vibration at 10.0, the next must come after 10.6.
    float now = Time::time();
    // A clock that went back (a fresh engine) leaves no gap to wait for.
    return canVibrate && (m_LastHaptic + m_HapticFrequency < now || m_LastHaptic > now);
}

void HapticManager::Emit(HapticKind kind) {
    if (!IsHapticReady()) return;
    m_LastHaptic = Time::time();
    Haptics::Play(kind);
}

void HapticManager::Soft() { Emit(HapticKind::SoftImpact); }
void HapticManager::ImpactLight() { Emit(HapticKind::LightImpact); }
void HapticManager::ImpactMedium() { Emit(HapticKind::MediumImpact); }
void HapticManager::ImpactHeavy() { Emit(HapticKind::HeavyImpact); }
void HapticManager::Success() { Emit(HapticKind::Success); }
void HapticManager::Failure() { Emit(HapticKind::Failure); }

void HapticManager::ImpactMediumBeat() {
    if (!IsHapticReady()) return;
    // The gap is tested here, when the beat is queued; Update does not test it again.
    m_LastHaptic = Time::time();
    ++m_NbrMediumHaptic;
}

void HapticManager::Update() {
    float now = Time::time();
    // At most one beat plays per frame; one played at 1.00 holds the next until 1.02.
    if (m_NbrMediumHaptic <= 0 || now < m_TimingBeat) return;
    --m_NbrMediumHaptic;
    m_TimingBeat = now + kBeatGap;
    Haptics::MediumImpact();
}

void HapticManager::refreshIsMute() {
    // Any stored number other than 1 counts as off.
    canVibrate = PlayerPrefs::GetInt(kSwitchKey, DefaultSwitch()) == 1;
    DropBeatsWhenOff();
}

void HapticManager::SwitchOnOff() {
    canVibrate = !canVibrate;
    PlayerPrefs::SetInt(kSwitchKey, canVibrate ? 1 : 0);
    DropBeatsWhenOff();
}

void HapticManager::DropBeatsWhenOff() {
    if (canVibrate) return;
    if (HapticManager* hm = Instance()) hm->m_NbrMediumHaptic = 0;
}

void HapticManager::PlayLevelHaptic(LevelHaptic impact) {
    switch (impact) {
        case LevelHaptic::Medium: ImpactMedium(); break;
        case LevelHaptic::Soft: Soft(); break;
        case LevelHaptic::Heavy: ImpactHeavy(); break;
    }
}
