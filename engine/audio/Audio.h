// The sound device and the global volume.
//
// The app opens the device once at start (Audio::Startup) and closes it at
// exit (Audio::Shutdown). Headless runs and machines without a sound device
// run silently: every clip, source and isPlaying works the same, only
// nothing is heard. Playback time follows Time::realtimeSinceStartup(), which
// is virtual when headless, so tests can count on it.
#pragma once
#include <string>

#include "engine/core/Event.h"

class AudioClip;
class AudioSource;

struct AudioStartup {
    bool openDevice = true;  // false: silent (headless)
    std::string driver;      // SDL audio driver, e.g. "dummy"; empty = the system's choice
    int frequency = 44100;
    int channels = 32;       // sounds that can play at once
};

class Audio {
public:
    // Opens the device; false when there is none (one calm info line says so)
    // or when openDevice is false. The game goes on silently either way.
    static bool Startup(const AudioStartup& settings = {});
    static void Shutdown();
    static bool hasDevice();

    // Sounds playing now (one-shots included).
    static int playingVoices();
    // Raised every time a clip starts (Play or PlayOneShot), muted or not.
    static Event<const AudioClip*>& onPlay();

    // Device view, for tests of the backend: channels the mixer is playing,
    // and the mixer volume (0..1) of the source's newest sound, -1 when none.
    static int deviceChannelsPlaying();
    static float deviceVolumeOf(const AudioSource* source);

private:
    // What the sources play through; the listener re-applies its volume.
    friend class AudioSource;
    friend class AudioListener;
    static void Start(AudioSource* owner, AudioClip* clip, float volumeScale, bool loop, bool main);
    static void StopOwner(const AudioSource* owner, bool mainOnly);
    static bool IsPlaying(const AudioSource* owner);
    static float PlaybackTime(const AudioSource* owner);
    static void RefreshVolumes();
    static void Install();
};

// The ears of the game: a master volume and a mute switch over every sound.
// Muted sounds go on playing (isPlaying stays true), silently.
class AudioListener {
public:
    static float volume() { return s_Volume; }
    static void SetVolume(float v);
    static bool muted() { return s_Muted; }
    static void SetMuted(bool m);

private:
    static inline float s_Volume = 1.f;
    static inline bool s_Muted = false;
};
