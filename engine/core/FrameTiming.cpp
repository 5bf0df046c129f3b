/*
 * Keeps a sliding window of frame timings and reduces it to percentiles. Record stores a sample,
 * evicts old ones and then gives MaybeLog the chance to print; Summary computes its figures from
 * the window on each call. The state is static and unlocked.
 */
#include "engine/core/FrameTiming.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace {
constexpr size_t kMaxSamples = 4096;  // a window of a very fast headless run stays bounded

// The value at fraction `q` of the sorted values (nearest rank).
double Quantile(std::vector<double>& v, double q) {
    if (v.empty()) return 0.0;
    // With 120 values and q = 0.99, 118.8 truncates to index 118, the 119th smallest. The min
    // keeps q = 1 inside the vector.
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    // Only element k is put in its sorted place; the others are reordered but none is lost.
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}
}  // namespace

void FrameTiming::Record(const FrameWork& work, double realtime) {
    s_Last = work;
    s_Window.push_back({work, realtime});
    // Evicting from the front relies on realtime not going backwards between records.
    while (!s_Window.empty() && (s_Window.front().realtime < realtime - kWindowSeconds || s_Window.size() > kMaxSamples))
        s_Window.pop_front();
    MaybeLog(realtime);
}

FrameWorkSummary FrameTiming::Summary() {
    FrameWorkSummary out;
    out.frames = static_cast<int>(s_Window.size());
    if (s_Window.empty()) return out;
    std::vector<double> v;
    v.reserve(s_Window.size());
    // Refills the one scratch vector, so each call overwrites the values of the one before.
    auto of = [&v](auto pick) -> std::vector<double>& {
        v.clear();
        for (const Sample& s : s_Window) v.push_back(pick(s.work));
        return v;
    };
    out.p99 = Quantile(of([](const FrameWork& w) { return w.total(); }), 0.99);
    // v still holds the totals, so this must run before the next call of `of`.
    out.p50 = Quantile(v, 0.5);
    out.median.physics = Quantile(of([](const FrameWork& w) { return w.physics; }), 0.5);
    out.median.update = Quantile(of([](const FrameWork& w) { return w.update; }), 0.5);
    out.median.ui = Quantile(of([](const FrameWork& w) { return w.ui; }), 0.5);
    out.median.render = Quantile(of([](const FrameWork& w) { return w.render; }), 0.5);
    return out;
}

std::string FrameTiming::SummaryText() {
    const FrameWorkSummary s = Summary();
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "frame work p50 %.2f ms, p99 %.2f ms over %d frames (median physics %.2f, update %.2f, ui %.2f, render %.2f ms)",
                  s.p50, s.p99, s.frames, s.median.physics, s.median.update, s.median.ui, s.median.render);
    return buf;
}

void FrameTiming::MaybeLog(double realtime) {
    // Tested first, so no percentiles are computed when the line would not be printed.
    if (Debug::Level() > LogLevel::Debug) return;
    if (s_LastLog >= 0.0 && realtime - s_LastLog < 1.0) return;
    if (s_LastLog < 0.0) {
        s_LastLog = realtime;  // the first second fills the window
        return;
    }
    s_LastLog = realtime;
    Debug::LogVerbose(SummaryText());
}

void FrameTiming::Reset() {
    s_Last = {};
    s_Window.clear();
    // Back to "nothing logged yet". If 90 stayed here and the clock restarted at 0, logging would
    // be silent until 91.
    s_LastLog = -1.0;
}
