// Game time. Game time and its delta follow the global time scale; unscaled
// time and real time do not. The app loop advances it once per frame.
#pragma once
#include <cstdint>

class Time {
public:
    static float deltaTime() { return s_DeltaTime; }
    static float time() { return s_Time; }
    static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float unscaledTime() { return s_UnscaledTime; }
    // Seconds of real time since start; virtual (frame-driven) when headless.
    static double realtimeSinceStartup() { return s_Realtime; }
    static int frameCount() { return s_FrameCount; }
    static float timeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0.f ? 0.f : scale; }
    // The physics step in game seconds; the number of steps a frame runs follows the time scale.
    // 1/60 s: one step per frame at the game's 60 fps (and two at 30), so falling balls move
    // evenly every frame instead of standing still one frame in six as with a 0.02 s step.
    static float fixedDeltaTime() { return s_FixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_FixedDeltaTime = dt; }
    // Game time of the fixed step being run (inside FixedUpdate), else time().
    static float fixedTime() { return s_FixedTime; }
    static bool inFixedTimeStep() { return s_InFixedStep; }

    // Called by the app loop only.
    static void BeginFrame(float unscaledDelta, double realtime);
    static void Reset();

private:
    friend class PhysicsClock;
    static inline float s_DeltaTime = 0.f;
    static inline float s_Time = 0.f;
    static inline float s_UnscaledDeltaTime = 0.f;
    static inline float s_UnscaledTime = 0.f;
    static inline double s_Realtime = 0.0;
    static inline int s_FrameCount = 0;
    static inline float s_TimeScale = 1.f;
    static inline float s_FixedDeltaTime = 1.f / 60.f;
    static inline float s_FixedTime = 0.f;
    static inline bool s_InFixedStep = false;

public:
    // Used by the loop around fixed steps.
    static void SetFixedStepState(bool inStep, float fixedTime) { s_InFixedStep = inStep; s_FixedTime = fixedTime; }
};
