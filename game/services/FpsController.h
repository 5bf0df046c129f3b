// Start-up component (it survives scene loads) that sets the engine's
// graphics quality level: the stored level, or startQualityLevel on a first
// run. It can measure the frame rate over a session and step the level down
// below 40 fps or up above 55 fps, within its bounds; no flow of the game
// starts a measurement today.
//
// On desktop and headless runs the start scene holds it with
// startQualityLevel 3 and no device classifier; `--quality N` overrides the
// level for one run without storing it.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class FpsController : public Component {
public:
    static constexpr int FpsLower = 40;
    static constexpr int FpsHigher = 55;
    static constexpr const char* PlayerPrefsKey = "FpsController_qualityLevel";
    static constexpr const char* Tag = "FpsController";  // log tag

    int minimumQualityLevel = 0;
    int startQualityLevel = 3;
    int maximumQualityLevel = -1;  // -1: the engine's last level

    Event<int> Change;  // the new level, after every change

    bool isSessionRecording = false;
    float sessionDuration = 0.f;
    int sessionFrames = 0;
    int pendingQualityChange = 0;  // -1, 0 or +1

    void SetQualityLevel(int newLevel);
    void OnSessionStart();
    void OnSessionEnd();
    void ApplyPendingChanges();
    int CurrentQualityLevel() const;

    // `--quality N`: the level this run starts on, whatever is stored.
    // False (and `error` set) when N is not an engine level.
    static bool SetQualityOverride(int level, std::string& error);
    static std::optional<int> QualityOverride();
    static void ClearQualityOverride();

    void Start() override;
    void Update() override;

private:
    static inline std::optional<int> s_Override;
};
