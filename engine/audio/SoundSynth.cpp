/*
 * Builds sounds as float buffers at kRate and lists their makers in the clip catalogue. A recipe
 * starts from a silent buffer, adds tones, bells and noise on top of each other, then calls Finish
 * to bring the mix to its peak; the looping pad instead writes its samples directly and skips
 * Finish. Gains inside a recipe are therefore relative to each other, and the peak passed to
 * Finish sets the loudness. Registration stores function pointers, so no recipe runs until its
 * clip's samples are needed.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace SoundSynth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Negative times count as 0 and fractions are dropped: 0.035 s * 44100 = 1543.5 gives 1543
// samples.
size_t Index(float seconds) { return static_cast<size_t>(std::max(0.f, seconds) * kRate); }

// Grows the buffer with silence up to `end` and never shrinks it, so a layer may outlast the
// length the recipe began with.
void Reserve(std::vector<float>& buf, float end) {
    if (buf.size() < Index(end)) buf.resize(Index(end), 0.f);
}

// Attack ramp, then a decay to about -60 dB over `decay` seconds.
float Envelope(float t, float attack, float decay) {
    float a = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
    // exp(-6.9) is about 0.001, hence the -60 dB. Time is counted from the end of the attack, so d
    // stays 1 while the ramp rises; a zero attack or decay switches that part off.
    float d = decay > 0.f ? std::exp(-6.9f * std::max(0.f, t - attack) / decay) : 1.f;
    return a * d;
}

float Wave(int wave, float phase) {
    // Keeps the fraction of a cycle, so callers can let the phase grow without wrapping it.
    float x = phase - std::floor(phase);
    switch (wave) {
        // Starts at its top: x = 0 gives 1, x = 0.5 gives -1.
        case 1: return 4.f * std::fabs(x - 0.5f) - 1.f;
        case 2: return std::tanh(3.f * std::sin(kTwoPi * x)) * 0.8f;
        default: return std::sin(kTwoPi * x);
    }
}

float Midi(int note) { return 440.f * std::exp2((note - 69) / 12.f); }
}  // namespace

std::vector<float> Silence(float seconds) { return std::vector<float>(Index(seconds), 0.f); }

void AddTone(std::vector<float>& buf, float start, float seconds, float f0, float f1, float gain, int wave, float attack,
             float decay) {
    Reserve(buf, start + seconds);
    size_t n = Index(seconds), o = Index(start);
    // The phase is summed sample by sample because the frequency changes during a glide; computing
    // it as f * t would sweep past f1. Double precision keeps the sum from drifting.
    double phase = 0.0;
    // The size check matters when `start` is negative: the offset becomes 0 while Reserve made
    // room for a shorter end, so the tail is cut. With zero seconds the loop never runs, so t /
    // seconds cannot divide by zero.
    for (size_t i = 0; i < n && o + i < buf.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = f0 + (f1 - f0) * (t / seconds);
        phase += f / kRate;
        buf[o + i] += gain * Envelope(t, attack, decay) * Wave(wave, static_cast<float>(phase));
    }
}

void AddBell(std::vector<float>& buf, float start, float seconds, float freq, float gain) {
    // Partials of a small bell: the fundamental and three inharmonic ones.
    const float ratio[] = {1.f, 2.76f, 5.4f, 8.93f};
    const float amp[] = {1.f, 0.45f, 0.25f, 0.12f};
    // Higher partials fade sooner: for a bell of 0.6 s the decays are 0.6, 0.3, 0.2 and 0.15 s.
    for (int k = 0; k < 4; ++k) AddTone(buf, start, seconds, freq * ratio[k], freq * ratio[k], gain * amp[k], 0, 0.002f, seconds / (1.f + k));
}

void AddNoise(std::vector<float>& buf, float start, float seconds, float gain, float cutoff, float attack, float decay,
              unsigned seed) {
    Reserve(buf, start + seconds);
    // The fixed seed makes a clip come out the same each time it is made.
    RandomGenerator rng(seed);
    size_t n = Index(seconds), o = Index(start);
    // One-pole low-pass: each sample moves y by the share k towards the new noise value. A cutoff
    // of 2500 Hz gives k = 1 - exp(-0.356), about 0.3; a higher cutoff brings k nearer to 1 and
    // lets more of the hiss through.
    float k = 1.f - std::exp(-kTwoPi * cutoff / kRate), y = 0.f;
    for (size_t i = 0; i < n && o + i < buf.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        y += k * (rng.Range(-1.f, 1.f) - y);
        buf[o + i] += gain * Envelope(t, attack, decay) * y;
    }
}

// Must come last in a recipe: a layer added afterwards would be outside both the scaling and the
// fades. A silent buffer is left at zero, with no division by its peak.
void Finish(std::vector<float>& buf, float peak) {
    float m = 0.f;
    for (float s : buf) m = std::max(m, std::fabs(s));
    if (m > 0.f)
        for (float& s : buf) s *= peak / m;
    // 0.004 s is 176 samples; a shorter buffer uses half its size, so the two ramps never overlap.
    size_t fade = std::min(buf.size() / 2, Index(0.004f));
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        buf[i] *= g;
        buf[buf.size() - 1 - i] *= g;
    }
}

namespace {

std::vector<float> Pop() {
    auto b = Silence(0.09f);
    AddTone(b, 0, 0.09f, 1300, 520, 1.f, 0, 0.002f, 0.07f);
    AddTone(b, 0, 0.03f, 2600, 1800, 0.25f, 0, 0.001f, 0.02f);
    Finish(b, 0.7f);
    return b;
}

std::vector<float> Tick() {
    auto b = Silence(0.035f);
    AddTone(b, 0, 0.035f, 2100, 1700, 1.f, 0, 0.001f, 0.025f);
    AddNoise(b, 0, 0.01f, 0.3f, 6000, 0.0005f, 0.008f, 11);
    Finish(b, 0.5f);
    return b;
}

std::vector<float> Click() {
    auto b = Silence(0.05f);
    AddTone(b, 0, 0.05f, 1000, 900, 1.f, 1, 0.001f, 0.035f);
    AddNoise(b, 0, 0.015f, 0.4f, 4000, 0.0005f, 0.01f, 12);
    Finish(b, 0.6f);
    return b;
}

std::vector<float> Bump() {
    auto b = Silence(0.16f);
    AddTone(b, 0, 0.16f, 220, 90, 1.f, 0, 0.002f, 0.13f);
    AddTone(b, 0, 0.06f, 640, 420, 0.35f, 1, 0.001f, 0.05f);
    // Bumpers fire in streams: kept below the step and level sounds.
    Finish(b, 0.55f);
    return b;
}

std::vector<float> Crack() {
    auto b = Silence(0.3f);
    AddNoise(b, 0, 0.3f, 1.f, 2500, 0.001f, 0.22f, 13);
    AddTone(b, 0, 0.12f, 160, 70, 0.6f, 0, 0.001f, 0.1f);
    Finish(b, 0.8f);
    return b;
}

std::vector<float> Warp() {
    auto b = Silence(0.22f);
    // A busy teleporter repeats this many times a second: the sweep stops
    // short of the piercing range and sits under the step and level sounds.
    AddTone(b, 0, 0.22f, 380, 1300, 1.f, 1, 0.01f, 0.3f);
    AddTone(b, 0, 0.22f, 760, 2600, 0.12f, 0, 0.01f, 0.2f);
    Finish(b, 0.45f);
    return b;
}

std::vector<float> Thud() {
    auto b = Silence(0.18f);
    AddTone(b, 0, 0.18f, 110, 60, 1.f, 0, 0.002f, 0.15f);
    AddNoise(b, 0, 0.05f, 0.3f, 800, 0.001f, 0.04f, 14);
    Finish(b, 0.8f);
    return b;
}

std::vector<float> Whoosh() {
    auto b = Silence(0.35f);
    // The attack takes about half of the clip, which gives the swell instead of a hit.
    AddNoise(b, 0, 0.35f, 1.f, 1200, 0.18f, 0.3f, 15);
    Finish(b, 0.5f);
    return b;
}

std::vector<float> Chime() {
    auto b = Silence(0.7f);
    AddBell(b, 0, 0.6f, Midi(88), 0.6f);    // E6
    AddBell(b, 0.1f, 0.6f, Midi(95), 0.5f); // B6
    Finish(b, 0.7f);
    return b;
}

std::vector<float> JingleWin() {
    auto b = Silence(1.5f);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    // Notes start 0.11 s apart but last 0.35 s, so they ring into each other; the chord enters at
    // 0.46 s and ends at 1.46 s, inside the 1.5 s buffer.
    for (int i = 0; i < 4; ++i) AddTone(b, i * 0.11f, 0.35f, Midi(notes[i]), Midi(notes[i]), 0.5f, 1, 0.005f, 0.3f);
    for (int n : {72, 76, 79, 84}) AddTone(b, 0.46f, 1.f, Midi(n), Midi(n), 0.3f, 1, 0.01f, 0.95f);
    AddBell(b, 0.46f, 1.f, Midi(96), 0.2f);
    Finish(b, 0.85f);
    return b;
}

std::vector<float> ToneLose() {
    auto b = Silence(1.2f);
    const int notes[] = {67, 66, 65};  // G4 F#4 F4, each a little longer
    float t = 0.f;
    for (int i = 0; i < 3; ++i) {
        // Lengths are 0.28, 0.40 and 0.52 s at starts 0, 0.3 and 0.6 s, so the last ends at 1.12
        // s. That last note also sags by 6 percent, from about 349 to 328 Hz.
        float len = 0.28f + 0.12f * i;
        AddTone(b, t, len, Midi(notes[i]), Midi(notes[i]) * (i == 2 ? 0.94f : 1.f), 0.6f, 1, 0.01f, len);
        t += 0.3f;
    }
    // Sad but not louder than the win: a loss should not sting.
    Finish(b, 0.6f);
    return b;
}

std::vector<float> Fever() {
    auto b = Silence(0.9f);
    const int notes[] = {72, 76, 79, 83, 84, 88, 91, 96};
    for (int i = 0; i < 8; ++i) AddTone(b, i * 0.06f, 0.25f, Midi(notes[i]), Midi(notes[i]), 0.45f, 2, 0.003f, 0.2f);
    AddNoise(b, 0, 0.9f, 0.15f, 3000, 0.3f, 0.6f, 16);
    Finish(b, 0.75f);
    return b;
}

std::vector<float> Menu() {
    auto b = Silence(0.6f);
    AddTone(b, 0, 0.3f, Midi(79), Midi(79), 0.5f, 0, 0.01f, 0.28f);
    AddTone(b, 0.15f, 0.45f, Midi(84), Midi(84), 0.5f, 0, 0.01f, 0.42f);
    Finish(b, 0.6f);
    return b;
}

// A chord whose partials all complete whole cycles in the clip, so the end
// runs into the start without a seam. No end fades: it must loop.
std::vector<float> Ambience() {
    const float seconds = 4.f;
    auto b = Silence(seconds);
    // For example 130.75 Hz * 4 s = 523 cycles. A changed frequency or length must keep this
    // product whole, or the loop clicks.
    const float freqs[] = {130.75f, 164.75f, 196.f, 261.5f};  // whole cycles in 4 s (multiples of 0.25 Hz)
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float swell = 0.75f + 0.25f * std::sin(kTwoPi * 0.25f * t);  // one slow swell per loop
        float s = 0.f;
        for (float f : freqs) s += std::sin(kTwoPi * f * t);
        // Four sines at full swell reach at most 0.1 * 4 = 0.4, so the level stays in range
        // without Finish.
        b[i] = 0.1f * swell * s;
    }
    return b;
}

}  // namespace

void RegisterBuiltInClips() {
    static bool done = false;
    if (done) return;
    // Set before the loop, so a call that comes back here during registration returns at once.
    done = true;
    struct Entry { const char* name; std::vector<float> (*make)(); };
    const Entry entries[] = {
        {"pop", Pop}, {"tick", Tick}, {"click", Click}, {"bump", Bump}, {"crack", Crack},
        {"warp", Warp}, {"thud", Thud}, {"whoosh", Whoosh}, {"chime", Chime}, {"jingle_win", JingleWin},
        {"tone_lose", ToneLose}, {"fever", Fever}, {"menu", Menu}, {"ambience", Ambience},
    };
    // A name that is already taken is skipped, so a clip created earlier under a built-in name
    // stays and no duplicate error is raised.
    for (const Entry& e : entries)
        if (!AudioClip::Exists(e.name)) AudioClip::CreateDeferred(e.name, e.make, kRate);
}

}  // namespace SoundSynth
