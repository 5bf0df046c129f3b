/*
 * Builds a looping audio source that survives scene loads and starts or stops it from two
 * switches. PlayAmbiance rereads both on each call, so it must be called again after either
 * changes.
 */
#include "game/services/AmbianceSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/services/SoundManager.h"

AmbianceSoundManager* AmbianceSoundManager::Create() {
    GameObject* go = GameObject::Create("AmbianceSoundManager");
    DontDestroyOnLoad(go);
    // The source is added before the manager, whose Awake looks for it on the same object.
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Find(kClipName);
    source->loop = true;
    source->SetVolume(0.35f);  // a bed under the effects, never over them
    return go->AddComponent<AmbianceSoundManager>();
}

void AmbianceSoundManager::Awake() { m_AmbianceSource = GetComponent<AudioSource>(); }

void AmbianceSoundManager::Start() { PlayAmbiance(); }

void AmbianceSoundManager::PlayAmbiance() {
    if (!m_AmbianceSource) return;
    // A sound setting never stored counts as on.
    bool on = RemoteConfigLoader::VeskoTests.AmbientSounds && PlayerPrefs::GetInt(SoundManager::kSwitchKey, 1) == 1;
    if (on) {
        if (!m_AmbianceSource->isPlaying()) m_AmbianceSource->Play();
    } else if (m_AmbianceSource->isPlaying()) {
        m_AmbianceSource->Stop();
    }
}
