// Short vibrations of a few fixed kinds, behind a device interface. A phone
// build plugs in its vibration motor; the desktop device only writes a
// debug-level log line ("Haptics: medium impact"), and tests can plug in the
// recording device to count what was asked for.
//
//   Haptics::MediumImpact();
//   Haptics::Play(HapticKind::Success);
#pragma once
#include <memory>
#include <vector>

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, SoftImpact, Success, Failure };

// "light impact", "medium impact", "heavy impact", "soft impact", "success", "failure".
const char* HapticKindName(HapticKind kind);

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticKind kind) = 0;
};

// The desktop: no motor, one debug line per vibration.
class DesktopHaptics final : public HapticsDevice {
public:
    void Play(HapticKind kind) override;
};

// Keeps every vibration asked for, in order.
class RecordingHaptics final : public HapticsDevice {
public:
    void Play(HapticKind kind) override { played.push_back(kind); }
    std::vector<HapticKind> played;
};

class Haptics {
public:
    static void Play(HapticKind kind);
    static void LightImpact() { Play(HapticKind::LightImpact); }
    static void MediumImpact() { Play(HapticKind::MediumImpact); }
    static void HeavyImpact() { Play(HapticKind::HeavyImpact); }
    static void SoftImpact() { Play(HapticKind::SoftImpact); }
    static void Success() { Play(HapticKind::Success); }
    static void Failure() { Play(HapticKind::Failure); }

    // Replaces the device (null puts the desktop one back). Engine::Reset
    // puts the desktop one back too, so a test's recorder never leaks.
    static void SetDevice(std::unique_ptr<HapticsDevice> device);
    static HapticsDevice& device();
    // Installs a fresh recorder and returns it; Haptics owns it, and it lives
    // until the next SetDevice, Record or Engine::Reset.
    static RecordingHaptics* Record();
};
