// The game's sounds, synthesised in code when each is first played (no
// downloaded or recorded sounds). Built-in clips, by name:
//
//   "pop"         a ball lands in a cup or the bucket (short bright pop)
//   "tick"        a ball leaves the cup (tiny click)
//   "click"       a UI button
//   "bump"        a bumper throws a ball (rubbery thump)
//   "crack"       a bumper or a wall breaks (noise burst)
//   "warp"        a teleporter (rising sweep)
//   "thud"        something lands on the ground (low thud)
//   "whoosh"      the cup tips over (swelling air)
//   "chime"       a step is passed (two bell notes)
//   "jingle_win"  a level is won (rising arpeggio and chord)
//   "tone_lose"   a level is lost (falling tones)
//   "fever"       the fever ending starts (fast climbing arpeggio)
//   "menu"        the menu shows (soft two-note call)
//   "ambience"    a soft pad that loops seamlessly (4 s)
//
// Noise comes from a private generator, so making sounds never moves the
// game's random sequence.
#pragma once
#include <vector>

namespace SoundSynth {

constexpr int kRate = 44100;

// Registers every built-in clip, each made on first use (once; later calls
// do nothing).
void RegisterBuiltInClips();

// Building blocks, exposed for tools that want to make more sounds.
std::vector<float> Silence(float seconds);
// A tone gliding from f0 to f1 Hz: 0 sine, 1 triangle, 2 soft square.
void AddTone(std::vector<float>& buf, float start, float seconds, float f0, float f1, float gain, int wave, float attack,
             float decay);
// A bell: a tone with inharmonic partials and a long exponential decay.
void AddBell(std::vector<float>& buf, float start, float seconds, float freq, float gain);
// Low-passed noise with an attack and exponential decay; cutoff in Hz.
void AddNoise(std::vector<float>& buf, float start, float seconds, float gain, float cutoff, float attack, float decay,
              unsigned seed);
// Scales to the peak and fades both ends by a few milliseconds (no clicks).
void Finish(std::vector<float>& buf, float peak = 0.8f);

}  // namespace SoundSynth
