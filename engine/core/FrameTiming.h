// How long each frame's work took, split by phase, and the spread of the
// last seconds' frames: the debug panel shows it and `--log-level debug`
// prints it once a second.
//
// The frame loop times its own phases on the steady clock (real time, even
// headless): physics is the fixed steps (FixedUpdate, the physics step and
// its contacts), update is starts, Update, the systems' update and routines,
// UI is LateUpdate with the systems' late update (camera, UI layout), render
// is drawing. Frame work is their sum, without the wait for the display.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

struct FrameWork {
    double physics = 0.0;  // milliseconds
    double update = 0.0;
    double ui = 0.0;
    double render = 0.0;
    double total() const { return physics + update + ui + render; }
};

struct FrameWorkSummary {
    int frames = 0;       // frames in the window
    double p50 = 0.0;     // milliseconds of frame work
    double p99 = 0.0;
    FrameWork median;     // each phase's own median
};

class FrameTiming {
public:
    // The window the percentiles cover, in seconds of real time.
    static constexpr double kWindowSeconds = 2.0;

    // The frame loop, once per frame: the frame's work at `realtime`.
    static void Record(const FrameWork& work, double realtime);
    // The last frame's work.
    static const FrameWork& last() { return s_Last; }
    // The frames of the last kWindowSeconds.
    static FrameWorkSummary Summary();
    // "frame work p50 5.1 ms, p99 9.8 ms over 120 frames (median physics 2.0, update 1.1, ui 0.6, render 1.4 ms)"
    static std::string SummaryText();
    // Drops every record (Engine::Reset).
    static void Reset();

private:
    struct Sample {
        FrameWork work;
        double realtime;
    };
    static void MaybeLog(double realtime);

    static inline FrameWork s_Last;
    static inline std::deque<Sample> s_Window;
    static inline double s_LastLog = -1.0;
};
