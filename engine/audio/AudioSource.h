// Plays clips from an object. Play() starts the source's own clip (looping
// when `loop`), replacing its previous Play; PlayOneShot() layers short
// sounds that overlap freely (the sound effects of the game all go through
// one source this way). isPlaying() is about the Play() clip only. A source
// that is disabled or destroyed stops everything it plays.
#pragma once
#include "engine/core/Component.h"

class AudioClip;

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return m_Volume; }
    void SetVolume(float v);

    void Play();
    void Stop();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
    bool isPlaying() const;
    // Seconds into the Play() clip (wrapping when looping), 0 when not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float m_Volume = 1.f;
};
