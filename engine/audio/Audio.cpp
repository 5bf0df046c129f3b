/*
 * Keeps a list of the sounds being played and, when a device is open, mirrors each on an SDL_mixer
 * channel. A source's request becomes a voice with a start time; the clock, not the mixer, decides
 * when it ends, so the answers to sources need no device. Voices are pruned at each frame end and
 * before most queries. Mixer channels get reused, so a voice touches its channel only while the
 * channel still records that voice's id. The device state, voices and loaded clips share one
 * static state.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

// One sound being played: by the mixer on `channel` when there is a
// device, else only on our clock.
struct Voice {
    uint64_t id = 0;
    // Only compared, never dereferenced; the source is reached through life, which tests false
    // once it is gone.
    const AudioSource* owner = nullptr;
    Ref<AudioSource> life;
    AudioClip* clip = nullptr;
    double start = 0.0;
    float scale = 1.f;
    bool loop = false;
    bool main = false;
    int channel = -1;
};

struct AudioState {
    bool device = false;
    std::vector<Voice> voices;
    std::vector<uint64_t> channelOwner;  // voice id that last started on each mixer channel
    std::vector<AudioClip*> loaded;      // clips with a mixer chunk
    uint64_t nextId = 0;
    Event<const AudioClip*> onPlay;
};

AudioState& S() {
    static AudioState s;
    return s;
}

double Now() { return Time::realtimeSinceStartup(); }

// A clip of 0.5 s started at 10.0 is finished from 10.5 on. A looping voice ends only by being
// stopped or by losing its source.
bool Finished(const Voice& v) {
    if (!v.life) return true;
    return !v.loop && Now() - v.start >= static_cast<double>(v.clip->length());
}

// Silences the channel only if this voice was the last to start there; otherwise a stale voice
// would cut off a newer sound. It leaves the voice in the list, so callers erase it themselves.
void Halt(const Voice& v) {
    AudioState& s = S();
    if (s.device && v.channel >= 0 && static_cast<size_t>(v.channel) < s.channelOwner.size() &&
        s.channelOwner[static_cast<size_t>(v.channel)] == v.id)
        Mix_HaltChannel(v.channel);
}

// Halting comes before erasing, because the erased voice holds the only note of its channel.
void Prune() {
    auto& vs = S().voices;
    for (const Voice& v : vs)
        if (!v.life) Halt(v);  // its source died without stopping it
    std::erase_if(vs, Finished);
}

int MixerVolume(const Voice& v) {
    if (AudioListener::muted()) return 0;
    float src = v.life ? v.life->volume() : 0.f;
    // Clamped after multiplying, so a scale above 1 can lift a quiet source but never past full.
    // Source 0.8, scale 0.5 and master 0.5 give 0.2, which is 26 of 128.
    float g = std::clamp(src * v.scale * AudioListener::volume(), 0.f, 1.f);
    return static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
}

// A 16-bit mono WAV image of the clip; the mixer converts it to the device's format.
Mix_Chunk* Chunk(AudioClip* clip) {
    // The chunk is cached on the clip, so the conversion runs once per clip while the device stays
    // open.
    if (clip->deviceChunk) return static_cast<Mix_Chunk*>(clip->deviceChunk);
    const auto& d = clip->data();
    const uint32_t bytes = static_cast<uint32_t>(d.size() * 2);
    // Appended byte by byte: GCC's bounds check at -O3 cannot follow writes
    // at offsets into a vector sized at run time.
    std::vector<uint8_t> wav;
    wav.reserve(44 + bytes);
    auto text = [&](const char* s) { for (; *s; ++s) wav.push_back(static_cast<uint8_t>(*s)); };
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { wav.push_back(static_cast<uint8_t>(v)); wav.push_back(static_cast<uint8_t>(v >> 8)); };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 100 samples are 200 data bytes, so 236 is
    // written here and the whole image is 244.
    put32(36 + bytes);
    text("WAVEfmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<uint32_t>(clip->frequency()));
    put32(static_cast<uint32_t>(clip->frequency() * 2));
    put16(2);
    put16(16);
    text("data");
    put32(bytes);
    for (float sample : d) {
        // Clamping first keeps loud samples from wrapping to the opposite sign: 1.5 becomes 32767,
        // not an overflow.
        int v = static_cast<int>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
        put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // The mixer decodes into its own buffer and the 1 makes it close the reader, so wav may go
    // when this function returns.
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!c) {
        Debug::LogError(Format("Audio: clip \"{0}\" could not be loaded ({1})", clip->name(), Mix_GetError()));
        return nullptr;
    }
    clip->deviceChunk = c;
    S().loaded.push_back(clip);
    return c;
}

// Returns the channel, or -1, in which case the voice still runs on the clock. The voice must not
// be in the list yet, since the erasures below could remove it.
int PlayOnDevice(Voice& v) {
    AudioState& s = S();
    Mix_Chunk* chunk = Chunk(v.clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    if (ch < 0) {
        // Every channel is busy: the oldest one-shot makes room, so the newest sounds win.
        auto oldest = std::find_if(s.voices.begin(), s.voices.end(), [](const Voice& o) { return !o.main && o.channel >= 0; });
        // Voices are appended as they start, so the first match is the oldest. Main voices are
        // never evicted; if only those hold channels, the new sound goes unheard.
        if (oldest == s.voices.end()) return -1;
        Halt(*oldest);
        s.voices.erase(oldest);
        ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
        if (ch < 0) return -1;
    }
    // The mixer only hands out a free channel: whoever had it before is done.
    std::erase_if(s.voices, [ch](const Voice& o) { return o.channel == ch; });
    if (static_cast<size_t>(ch) < s.channelOwner.size()) s.channelOwner[static_cast<size_t>(ch)] = v.id;
    // A channel keeps the volume of its previous sound, so it is set on every start.
    Mix_Volume(ch, MixerVolume(v));
    return ch;
}

class AudioSystem final : public EngineSystem {
public:
    void OnFrameEnd() override { Prune(); }
    // Stops all sounds and drops the onPlay listeners, but leaves the device and the loaded chunks
    // for the next run.
    void OnReset() override {
        AudioState& s = S();
        for (const Voice& v : s.voices) Halt(v);
        s.voices.clear();
        s.onPlay.Clear();
        AudioListener::SetVolume(1.f);
        AudioListener::SetMuted(false);
    }
};

}  // namespace

void Audio::Install() {
    static AudioSystem system;
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(&system, 900);
}

bool Audio::Startup(const AudioStartup& settings) {
    Install();
    AudioState& s = S();
    // A second call while the device is open changes nothing; its settings are ignored.
    if (s.device) return true;
    SoundSynth::RegisterBuiltInClips();
    if (!settings.openDevice) return false;
    // SDL reads this hint while starting the audio subsystem, so it has to be set first.
    if (!settings.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, settings.driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(Format("Audio: no sound device ({0}); the game plays silently", SDL_GetError()));
        return false;
    }
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::Log(Format("Audio: the sound device did not open ({0}); the game plays silently", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = std::max(1, settings.channels);
    Mix_AllocateChannels(channels);
    // Sized to match the mixer's channels. Voice ids start at 1, so 0 means nobody has used the
    // channel.
    s.channelOwner.assign(static_cast<size_t>(channels), 0);
    s.device = true;
    for (Voice& v : s.voices) v.channel = -1;  // started silently before the device opened
    Debug::LogVerbose(Format("Audio: device open ({0}, {1} Hz, {2} channels)", SDL_GetCurrentAudioDriver(), settings.frequency, channels));
    return true;
}

void Audio::Shutdown() {
    AudioState& s = S();
    if (!s.device) return;
    Mix_HaltChannel(-1);
    // Chunks are freed before the mixer closes, and the pointers cleared so that a later Startup
    // makes Chunk build them afresh.
    for (AudioClip* c : s.loaded) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(c->deviceChunk));
        c->deviceChunk = nullptr;
    }
    s.loaded.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
    // Voices stay listed and run on by the clock alone.
    for (Voice& v : s.voices) v.channel = -1;
}

bool Audio::hasDevice() { return S().device; }

int Audio::playingVoices() {
    Prune();
    return static_cast<int>(S().voices.size());
}

Event<const AudioClip*>& Audio::onPlay() { return S().onPlay; }

int Audio::deviceChannelsPlaying() { return S().device ? Mix_Playing(-1) : 0; }

float Audio::deviceVolumeOf(const AudioSource* source) {
    if (!S().device) return -1.f;
    // Searched from the back to find the newest sound first; a volume of -1 asks the mixer without
    // changing it.
    for (auto it = S().voices.rbegin(); it != S().voices.rend(); ++it)
        if (it->owner == source && it->channel >= 0) return static_cast<float>(Mix_Volume(it->channel, -1)) / MIX_MAX_VOLUME;
    return -1.f;
}

void Audio::Start(AudioSource* owner, AudioClip* clip, float volumeScale, bool loop, bool main) {
    Install();
    Prune();
    AudioState& s = S();
    Voice v;
    v.id = ++s.nextId;
    v.owner = owner;
    v.life = owner;
    v.clip = clip;
    v.start = Now();
    v.scale = volumeScale;
    v.loop = loop;
    v.main = main;
    // Done before the voice is added, as PlayOnDevice may erase others from the list. The event
    // comes last, so listeners already find the voice there.
    if (s.device) v.channel = PlayOnDevice(v);
    s.voices.push_back(v);
    s.onPlay.Invoke(clip);
}

// With mainOnly the owner's one-shots play on; without it all its voices stop.
void Audio::StopOwner(const AudioSource* owner, bool mainOnly) {
    auto& vs = S().voices;
    for (const Voice& v : vs)
        if (v.owner == owner && (v.main || !mainOnly)) Halt(v);
    std::erase_if(vs, [&](const Voice& v) { return v.owner == owner && (v.main || !mainOnly); });
}

bool Audio::IsPlaying(const AudioSource* owner) {
    Prune();
    for (const Voice& v : S().voices)
        if (v.owner == owner && v.main) return true;
    return false;
}

float Audio::PlaybackTime(const AudioSource* owner) {
    Prune();
    for (const Voice& v : S().voices)
        if (v.owner == owner && v.main) {
            double t = Now() - v.start;
            double len = v.clip->length();
            // A loop reports its place within the clip: 5.5 s into a 2 s clip gives 1.5. The
            // length test avoids an fmod by zero.
            return static_cast<float>(v.loop && len > 0.0 ? std::fmod(t, len) : t);
        }
    return 0.f;
}

void Audio::RefreshVolumes() {
    if (!S().device) return;
    // The id test leaves alone a channel that has since passed to another voice.
    for (const Voice& v : S().voices)
        if (v.channel >= 0 && S().channelOwner[static_cast<size_t>(v.channel)] == v.id) Mix_Volume(v.channel, MixerVolume(v));
}

void AudioListener::SetVolume(float v) {
    // Stored before the refresh, because MixerVolume reads it back.
    s_Volume = std::clamp(v, 0.f, 1.f);
    Audio::RefreshVolumes();
}

void AudioListener::SetMuted(bool m) {
    s_Muted = m;
    Audio::RefreshVolumes();
}
