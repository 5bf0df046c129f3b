// A sound: mono samples in -1..1 at a sample rate, made in code (no sound
// files are shipped). The game's clips are listed the first time any clip is
// looked up, but each one is synthesised only when its samples or length are
// first asked for (when it is first played), so a start-up, and a headless
// run that never plays a sound, pays nothing for them; see SoundSynth.h for
// the list of names.
//
// Clips live for the whole run; pointers to them never dangle.
#pragma once
#include <string>
#include <vector>

using AudioClipMaker = std::vector<float> (*)();

class AudioClip {
public:
    const std::string& name() const { return m_Name; }
    int frequency() const { return m_Frequency; }
    int samples() const { return static_cast<int>(data().size()); }
    float length() const { return m_Frequency > 0 ? static_cast<float>(data().size()) / m_Frequency : 0.f; }
    const std::vector<float>& data() const {
        if (m_Make) Materialise();
        return m_Data;
    }
    // False while a deferred clip's samples are still to be made.
    bool synthesised() const { return m_Make == nullptr; }

    // Adds a clip to the catalogue. A name already taken keeps its first
    // clip (an error names it) so no one's pointer is swapped under them.
    static AudioClip* Create(const std::string& name, std::vector<float> samples, int frequency = 44100);
    // The same, with the samples made by `make` the first time they are needed.
    static AudioClip* CreateDeferred(const std::string& name, AudioClipMaker make, int frequency = 44100);
    // The clip of that name; null with one error naming it when there is none.
    static AudioClip* Find(const std::string& name);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();

    AudioClip(std::string name, std::vector<float> data, int frequency)
        : m_Name(std::move(name)), m_Data(std::move(data)), m_Frequency(frequency) {}
    AudioClip(std::string name, AudioClipMaker make, int frequency)
        : m_Name(std::move(name)), m_Frequency(frequency), m_Make(make) {}

    // The backend's copy of the samples (owned by the audio device).
    void* deviceChunk = nullptr;

private:
    void Materialise() const {
        m_Data = m_Make();
        m_Make = nullptr;
    }

    std::string m_Name;
    mutable std::vector<float> m_Data;
    int m_Frequency;
    mutable AudioClipMaker m_Make = nullptr;
};
