// The frame loop and the engine systems hooked into it.
//
// One frame, in order:
//   1. time advances (game time by the time scale)
//   2. a pending scene load happens
//   3. Start of every component that has not started yet
//   4. fixed steps: as many as the scaled time calls for (bounded), each
//      FixedUpdate then the systems' fixed step (the physics), then contacts
//   5. Update, then the systems' update (tweens), then timed sequences
//   6. LateUpdate, then the systems' late update (camera, UI layout)
//   7. render (when a window or an offscreen target exists)
//   8. destruction of everything marked during the frame, children first
#pragma once
#include <string>
#include <vector>

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    // Everything is being torn down (tests, shutdown): drop all state.
    virtual void OnReset() {}
};

class Engine {
public:
    // Systems run in ascending `order` within each phase.
    static void AddSystem(EngineSystem* system, int order = 0);
    static void RemoveSystem(EngineSystem* system);

    // Runs one frame of `unscaledDelta` seconds; `realtime` is the clock's
    // seconds since start (virtual when headless).
    static void RunFrame(float unscaledDelta, double realtime);

    // Headless: `frames` frames on a fixed delta as fast as possible, with
    // real time advancing by the same delta each frame (a 3 s real-time wait
    // takes 180 frames at 60 fps). Stops early when the app quits.
    static void RunHeadless(int frames, float delta = 1.f / 60.f);
    // Headless until `done` returns true or `maxFrames` ran; the frame count run.
    template <class Pred>
    static int RunHeadlessUntil(Pred done, int maxFrames, float delta = 1.f / 60.f) {
        int n = 0;
        while (n < maxFrames && !done() && !QuitRequested()) { StepHeadless(delta); ++n; }
        return n;
    }
    static void StepHeadless(float delta = 1.f / 60.f);
    static double VirtualRealtime();

    // Most fixed steps in one frame, so a slow frame cannot spiral.
    static int maxFixedStepsPerFrame;

    // Destroys every object, routine, tween and system state, and resets the
    // clock: a clean slate between tests.
    static void Reset();

    static void RequestQuit();
    static bool QuitRequested();
    // Raises OnApplicationQuit on every component (once).
    static void NotifyQuit();
};

// Application-wide settings the game reads and writes.
class Application {
public:
    static int targetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_TargetFrameRate = fps; }
    static bool isQuitting() { return s_Quitting; }
    static void Quit() { Engine::RequestQuit(); }
    static bool isHeadless() { return s_Headless; }
    static void SetHeadless(bool h) { s_Headless = h; }
    static const std::string& platform() { return s_Platform; }
    static void SetPlatform(const std::string& p) { s_Platform = p; }

private:
    friend class Engine;
    static inline int s_TargetFrameRate = 60;
    static inline bool s_Quitting = false;
    static inline bool s_Headless = true;
    static inline std::string s_Platform = "Desktop";
};

// The screen's sleep time-out (-1 never sleeps), kept for the window backend.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static int sleepTimeout() { return s_SleepTimeout; }
    static void SetSleepTimeout(int t) { s_SleepTimeout = t; }
    static int width() { return s_Width; }
    static int height() { return s_Height; }
    static void SetSize(int w, int h) { s_Width = w; s_Height = h; }
    static float dpi() { return s_Dpi; }
    static void SetDpi(float d) { s_Dpi = d; }

private:
    static inline int s_SleepTimeout = 0;
    static inline int s_Width = 540;
    static inline int s_Height = 960;
    static inline float s_Dpi = 96.f;
};
