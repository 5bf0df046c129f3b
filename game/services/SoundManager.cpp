/*
 * Binds each effect to a synthesised clip and plays it through one audio source, subject to the
 * stored switch. Awake looks the clips up from a table and installs the level run's sound
 * callback; Start takes the source and reads the switch. A level event goes through PlayLevelSound
 * to a named play method, then to Play directly or through the rate limit of PlayFrequent. Until
 * Start has run there is no source, and Play drops what it is given.
 */
#include "game/services/SoundManager.h"

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AmbianceSoundManager.h"

namespace {
// The design's clips and the synthesised sound each one is.
struct ClipEntry {
    // The pointer to member lets Awake fill every clip field in one loop; a new clip field needs a
    // row in the table below, or it stays null and its sound is dropped.
    const char* field;
    const char* clip;
    AudioClip* SoundManager::*member;
};
const ClipEntry kClips[] = {
    {"menu", "menu", &SoundManager::menu},
    {"gameOver", "tone_lose", &SoundManager::gameOver},
    {"m_levelPassed", "jingle_win", &SoundManager::m_levelPassed},
    {"m_StepPassed", "chime", &SoundManager::m_StepPassed},
    {"grounded", "thud", &SoundManager::grounded},
    {"release", "whoosh", &SoundManager::release},
    {"m_BumperHitted", "bump", &SoundManager::m_BumperHitted},
    {"m_BumperDestoyed", "crack", &SoundManager::m_BumperDestoyed},
    {"m_BallCollected", "pop", &SoundManager::m_BallCollected},
    {"m_BallReleased", "tick", &SoundManager::m_BallReleased},
    {"m_BallTeleported", "warp", &SoundManager::m_BallTeleported},
    {"m_FeverEndingActivated", "fever", &SoundManager::m_FeverEndingActivated},
};
}  // namespace

// The comparison is exact and takes the field's name, not the clip's: "grounded" gives "thud",
// while "thud" gives null.
const char* SoundManager::ClipNameFor(const char* field) {
    for (const ClipEntry& e : kClips)
        if (std::strcmp(e.field, field) == 0) return e.clip;
    return nullptr;
}

void SoundManager::Awake() {
    // Sound starts switched on for a new player; a stored choice is left alone.
    if (!PlayerPrefs::HasKey(kSwitchKey)) PlayerPrefs::SetInt(kSwitchKey, 1);
    // Looking a clip up only lists it; its samples are made when it first plays.
    for (const ClipEntry& e : kClips) this->*e.member = AudioClip::Find(e.clip);
    // The callback captures nothing and asks for the instance at each call, so it never holds a
    // pointer to a destroyed manager.
    LevelRunFeedback::SoundPlayer = [](LevelSound sound) {
        if (SoundManager* sm = Instance()) sm->PlayLevelSound(sound);
    };
}

void SoundManager::Start() {
    SourceSound = GetComponent<AudioSource>();
    refreshIsMute();
}

void SoundManager::OnDestroySpecific() {
    // The next scene's manager installs its own; until then the run is silent.
    LevelRunFeedback::SoundPlayer = nullptr;
}

void SoundManager::Play(AudioClip* clip) {
    if (!isOn || !clip || !SourceSound) return;
    SourceSound->PlayOneShot(clip);
}

bool SoundManager::IsReadyToPlayFrequentSound() const {
    // The comparison is strict: after a sound at 2.000 s with the default 0.075, the next one
    // passes only once game time is beyond 2.075 s.
    return lastFrequentSoundPlayedTime + soundFrequency < Time::time();
}

void SoundManager::PlayFrequent(AudioClip* clip) {
    // Checked before the timer is touched, so calls made while sound is off do not use up the
    // interval.
    if (!isOn) return;
    if (!IsReadyToPlayFrequentSound()) return;
    lastFrequentSoundPlayedTime = Time::time();
    Play(clip);
}

void SoundManager::refreshIsMute() {
    // Only a stored 1 means on; any other number reads as off.
    isOn = PlayerPrefs::GetInt(kSwitchKey, 1) == 1;
    if (AmbianceSoundManager* ambiance = AmbianceSoundManager::Instance()) ambiance->PlayAmbiance();
}

void SoundManager::SwitchOnOff() {
    isOn = !isOn;
    PlayerPrefs::SetInt(kSwitchKey, isOn ? 1 : 0);
    if (AmbianceSoundManager* ambiance = AmbianceSoundManager::Instance()) ambiance->PlayAmbiance();
}

void SoundManager::PlayLevelSound(LevelSound sound) {
    switch (sound) {
        case LevelSound::BallCollected: playBallCollected(); break;
        case LevelSound::StepPassed: playStepPassed(); break;
        case LevelSound::LevelPassed: playLevelPassed(); break;
        case LevelSound::LevelLost: playGameOver(); break;
        case LevelSound::BumperHitted: playBumperHitted(); break;
        case LevelSound::BallTeleported: playBallTeleported(); break;
        case LevelSound::BucketBurst: playBumperDestoyed(); break;  // the "crack"
        case LevelSound::FeverOn: playFeverEndingActivated(); break;
    }
}
