/*
 * Chooses the graphics level at start, then can adjust it from measured frame rate. A measurement
 * runs in a fixed order: OnSessionStart clears the counters, Update adds frames, OnSessionEnd
 * turns the average into a pending step, and ApplyPendingChanges stores and sets the new level.
 * Every change passes through SetQualityLevel, which clamps, logs and notifies.
 */
#include "game/services/FpsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"

bool FpsController::SetQualityOverride(int level, std::string& error) {
    // A refused level leaves any earlier override in place.
    if (level < 0 || level >= QualitySettings::kLevelCount) {
        error = Format("--quality: {0} is not a quality level (0 to {1})", level, QualitySettings::kLevelCount - 1);
        return false;
    }
    s_Override = level;
    return true;
}

std::optional<int> FpsController::QualityOverride() { return s_Override; }
void FpsController::ClearQualityOverride() { s_Override.reset(); }

int FpsController::CurrentQualityLevel() const { return QualitySettings::GetQualityLevel(); }

void FpsController::SetQualityLevel(int newLevel) {
    // A stored level from a damaged store may lie outside the engine's
    // levels: the engine clamps it, and the log and listeners see the level
    // actually set.
    int level = newLevel < 0 ? 0 : (newLevel >= QualitySettings::kLevelCount ? QualitySettings::kLevelCount - 1 : newLevel);
    Debug::Log("Setting quality level to " + QualitySettings::names()[static_cast<size_t>(level)]);
    QualitySettings::SetQualityLevel(level);
    Change.Invoke(level);
}

void FpsController::Start() {
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
    // The override returns before the store is read and nothing is saved, so the next run without
    // it gets its stored level back.
    if (s_Override) {
        SetQualityLevel(*s_Override);
        return;
    }
    SetQualityLevel(PlayerPrefs::HasKey(PlayerPrefsKey) ? PlayerPrefs::GetInt(PlayerPrefsKey) : startQualityLevel);
}

void FpsController::Update() {
    if (!isSessionRecording) return;
    // Real frame time: a sped-up game does not make the device faster.
    sessionDuration += Time::unscaledDeltaTime();
    sessionFrames += 1;
}

void FpsController::OnSessionStart() {
    isSessionRecording = true;
    sessionDuration = 0.f;
    sessionFrames = 0;
    Debug::Log("Start recording FPS session");
}

void FpsController::OnSessionEnd() {
    if (!isSessionRecording) return;
    isSessionRecording = false;
    // A session that saw no time measures nothing and decides nothing.
    if (!(sessionDuration > 0.f)) return;
    // 1900 frames in 50 s give 38 fps, a step down; 3000 frames give 60 fps, a step up.
    float fps = static_cast<float>(sessionFrames) / sessionDuration;
    if (fps < FpsLower) pendingQualityChange = -1;
    else if (fps > FpsHigher) pendingQualityChange = 1;
    Debug::Log(Format("End recording FPS session; result: {0} FPS, {1}", fps, pendingQualityChange));
}

void FpsController::ApplyPendingChanges() {
    if (pendingQualityChange == 0) return;
    int newLevel = CurrentQualityLevel() + pendingQualityChange;
    int maximum = maximumQualityLevel == -1 ? QualitySettings::kLevelCount - 1 : maximumQualityLevel;
    // A step outside the bounds is dropped, not clamped: with five levels, going up from 4 would
    // give 5, so nothing is stored or set.
    if (newLevel < minimumQualityLevel || newLevel > maximum) return;
    // Stored before it is set, so Start finds the same level on the next run.
    PlayerPrefs::SetInt(PlayerPrefsKey, newLevel);
    PlayerPrefs::Save();
    SetQualityLevel(newLevel);
}
