/*
 * Passes each vibration request to the one current device, which Haptics owns and which is never
 * null. It starts as the desktop device; SetDevice swaps it and also makes sure an engine system
 * is installed that restores the desktop device on reset.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<HapticsDevice>& Current() {
    static std::unique_ptr<HapticsDevice> d = std::make_unique<DesktopHaptics>();
    return d;
}

class HapticsSystem final : public EngineSystem {
public:
    // This destroys the old device, so a pointer from Record or a reference from device() must not
    // be used after a reset.
    void OnReset() override { Current() = std::make_unique<DesktopHaptics>(); }
};

void Install() {
    // Static because the engine is given its address; the flag keeps repeated SetDevice calls from
    // adding it twice.
    static HapticsSystem system;
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(&system);
}

}  // namespace

const char* HapticKindName(HapticKind k) {
    switch (k) {
        case HapticKind::LightImpact: return "light impact";
        case HapticKind::MediumImpact: return "medium impact";
        case HapticKind::HeavyImpact: return "heavy impact";
        case HapticKind::SoftImpact: return "soft impact";
        case HapticKind::Success: return "success";
        case HapticKind::Failure: return "failure";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

void DesktopHaptics::Play(HapticKind kind) { Debug::LogVerbose(Format("Haptics: {0}", HapticKindName(kind))); }

void Haptics::Play(HapticKind kind) { Current()->Play(kind); }

void Haptics::SetDevice(std::unique_ptr<HapticsDevice> d) {
    Install();
    Current() = d ? std::move(d) : std::make_unique<DesktopHaptics>();
}

HapticsDevice& Haptics::device() { return *Current(); }

RecordingHaptics* Haptics::Record() {
    auto r = std::make_unique<RecordingHaptics>();
    RecordingHaptics* raw = r.get();
    SetDevice(std::move(r));
    return raw;
}
