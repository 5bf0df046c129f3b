// A sound: mono samples in -1..1 at a sample rate, made in code (no sound
// files are shipped). The game's clips are synthesised the first time any
// clip is looked up; see SoundSynth.h for the list of names.
//
// Clips live for the whole run; pointers to them never dangle.
#pragma once
#include <string>
#include <vector>

class AudioClip {
public:
    const std::string& name() const { return m_Name; }
    int frequency() const { return m_Frequency; }
    int samples() const { return static_cast<int>(m_Data.size()); }
    float length() const { return m_Frequency > 0 ? static_cast<float>(m_Data.size()) / m_Frequency : 0.f; }
    const std::vector<float>& data() const { return m_Data; }

    // Adds a clip to the catalogue. A name already taken keeps its first
    // clip (an error names it) so no one's pointer is swapped under them.
    static AudioClip* Create(const std::string& name, std::vector<float> samples, int frequency = 44100);
    // The clip of that name; null with one error naming it when there is none.
    static AudioClip* Find(const std::string& name);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();

    AudioClip(std::string name, std::vector<float> data, int frequency)
        : m_Name(std::move(name)), m_Data(std::move(data)), m_Frequency(frequency) {}

    // The backend's copy of the samples (owned by the audio device).
    void* deviceChunk = nullptr;

private:
    std::string m_Name;
    std::vector<float> m_Data;
    int m_Frequency;
};
