// The configuration's two options on the debug panel:
//   CurrentCohort  a cohort name; applying a non-empty one puts the player in
//                  that cohort and restarts from the launcher scene, so every
//                  object reads the new cohort afresh
//   RecreatLevel   restarts from the launcher scene
// A restart removes every object that survives scene loads (the launcher
// scene builds them all again) and loads "launcher_01", so the start
// sequence runs as at launch, without a second copy of anything.
#pragma once

class Object;

class ConfigDebugOptions {
public:
    // Registers both options for as long as `owner` lives.
    static void Register(const Object* owner);
    // The restart both options end with.
    static void RestartFromLauncher();
};
