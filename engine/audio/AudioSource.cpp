/*
 * Passes playback on to Audio with the source's own address as the owner, so the source keeps just
 * its settings and asks Audio whether and where it is playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

void AudioSource::SetVolume(float v) {
    m_Volume = std::clamp(v, 0.f, 1.f);
    Audio::RefreshVolumes();
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    Audio::StopOwner(this, true);
    Audio::Start(this, clip, 1.f, loop, true);
}

void AudioSource::Stop() { Audio::StopOwner(this, false); }

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    // A negative scale becomes 0, but one above 1 passes unchanged, unlike the volume, which is
    // held to 0..1.
    Audio::Start(this, c, std::max(0.f, volumeScale), false, false);
}

bool AudioSource::isPlaying() const { return Audio::IsPlaying(this); }
float AudioSource::time() const { return Audio::PlaybackTime(this); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }
