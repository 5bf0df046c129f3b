/*
 * Holds every clip in one name-keyed catalogue that owns them, so callers get plain pointers which
 * stay valid as more clips are added.
 */
#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace {
std::map<std::string, std::unique_ptr<AudioClip>>& Catalogue() {
    static std::map<std::string, std::unique_ptr<AudioClip>> c;
    return c;
}
}  // namespace

// The first clip under a name wins: a duplicate logs an error, drops the new samples and returns
// the existing clip. A frequency of 0 or less becomes 44100.
AudioClip* AudioClip::Create(const std::string& name, std::vector<float> samples, int frequency) {
    auto& slot = Catalogue()[name];
    if (slot) {
        Debug::LogError(Format("Audio clip \"{0}\" already exists; the first one is kept", name));
        return slot.get();
    }
    slot = std::make_unique<AudioClip>(name, std::move(samples), frequency > 0 ? frequency : 44100);
    return slot.get();
}

// Stores the maker function instead of samples, under the same duplicate and frequency rules as
// Create.
AudioClip* AudioClip::CreateDeferred(const std::string& name, AudioClipMaker make, int frequency) {
    auto& slot = Catalogue()[name];
    if (slot) {
        Debug::LogError(Format("Audio clip \"{0}\" already exists; the first one is kept", name));
        return slot.get();
    }
    slot = std::make_unique<AudioClip>(name, make, frequency > 0 ? frequency : 44100);
    return slot.get();
}

AudioClip* AudioClip::Find(const std::string& name) {
    SoundSynth::RegisterBuiltInClips();
    auto it = Catalogue().find(name);
    if (it != Catalogue().end()) return it->second.get();
    Debug::LogError(Format("Audio clip \"{0}\" not found", name));
    return nullptr;
}

// Unlike Find, this neither logs nor registers the built-in clips first.
bool AudioClip::Exists(const std::string& name) { return Catalogue().count(name) > 0; }

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> AudioClip::Names() {
    SoundSynth::RegisterBuiltInClips();
    std::vector<std::string> out;
    for (auto& [n, c] : Catalogue()) out.push_back(n);
    return out;
}
