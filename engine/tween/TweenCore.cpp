/*
 * Turns a position in seconds on a tween's timeline into a cycle number, an eased progress and
 * callbacks. Goto is the forward path: startup once the delay is over, then the end values of the
 * cycles crossed, then the values inside the current one. Rewind sets values without callbacks,
 * and CompleteNow is a Goto to the end. Startup, ApplyCycle and Fire return false once the tween
 * is killed, and Goto then stops at once.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

bool TweenCore::LifeOk() const {
    if (targetLife && !targetLife->alive) return false;
    for (auto& l : links)
        if (!l->alive) return false;
    return true;
}

float TweenCore::TotalDuration(bool clampInfinite) const {
    if (IsInfinite()) return clampInfinite ? delay + duration : std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops);
}

bool TweenCore::Fire(const std::function<void()>& fn) {
    if (killed) return false;
    if (fn) {
        std::function<void()> copy = fn;
        copy();
    }
    return !killed;
}

bool TweenCore::Startup() {
    if (!LifeOk()) { Drop(); return false; }
    // Set before the callback, so an onStart that calls CompleteNow does not run the startup
    // twice.
    started = true;
    OnStartup();
    return Fire(onStart);
}

bool TweenCore::ApplyCycle(int cycle, double time) {
    if (!LifeOk()) { Drop(); return false; }
    float t = duration > 0.f ? static_cast<float>(time / duration) : 1.f;
    if (t > 1.f) t = 1.f;
    if (t < 0.f) t = 0.f;
    // Mirrored before easing: 0.5 s into cycle 1 of a 2 s tween, t goes from 0.25 to 0.75.
    if (loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.f - t;
    Apply(EaseEvaluate(ease, t));
    return !killed;
}

namespace {
// Frame deltas add up with rounding errors: a 0.1 s tween at 60 fps must end
// on its sixth frame, not its seventh.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void TweenCore::Goto(double pos) {
    if (killed || complete) return;
    if (pos < position) pos = position;
    position = pos;
    if (!started) {
        if (pos + kTimeSlack < delay) return;
        if (!Startup()) return;
    }
    const double local = pos - delay;
    const int loopCount = IsInfinite() ? -1 : loops;
    // With a finite loop count, a zero duration finishes as soon as the delay is over.
    const bool finished = loopCount >= 0 && (duration <= 0.f || local + kTimeSlack >= static_cast<double>(duration) * loopCount);

    int cycle;
    if (finished) cycle = loopCount;  // past the last cycle
    else if (duration <= 0.f) cycle = 0;
    else cycle = static_cast<int>(std::floor((local + kTimeSlack) / duration));

    // Close every cycle crossed since the last update: its end values, then
    // OnStepComplete (a long frame may cross several short cycles).
    if (cycle - completedLoops > 2 && IsInfinite()) completedLoops = cycle - 1;
    while (completedLoops < cycle) {
        if (!ApplyCycle(completedLoops, duration)) return;
        ++completedLoops;
        if (!Fire(onStepComplete)) return;
        if (!finished && loopType == LoopType::Restart) OnCycleRestart();
    }
    if (finished) {
        if (!Fire(onUpdate)) return;
        complete = true;
        Fire(onComplete);
        return;
    }
    // The slack can round the cycle up early: local 0.4999995 with duration 0.5 gives cycle 1 and
    // a tiny negative time, held at 0.
    double inCycle = local - static_cast<double>(cycle) * duration;
    if (!ApplyCycle(cycle, inCycle < 0.0 ? 0.0 : inCycle)) return;
    Fire(onUpdate);
}

void TweenCore::Rewind(double pos) {
    if (killed || !started) return;
    if (pos < 0.0) pos = 0.0;
    position = pos;
    complete = false;
    const double local = pos - delay;
    if (local <= 0.0) {
        completedLoops = 0;
        ApplyCycle(0, 0.0);
        return;
    }
    int cycle = duration > 0.f ? static_cast<int>(std::floor(local / duration)) : 0;
    // The very end belongs to the last cycle: three loops of 1 s at local 3 give cycle 2 at time
    // 1, not a cycle 3 at time 0.
    if (!IsInfinite() && cycle >= loops) cycle = loops - 1;
    completedLoops = cycle;
    ApplyCycle(cycle, local - static_cast<double>(cycle) * duration);
}

void TweenCore::CompleteNow() {
    if (killed || complete || IsInfinite()) return;
    if (!started && !Startup()) return;
    Goto(TotalDuration(false));
}

void TweenCore::Kill(bool callOnKill) {
    if (killed) return;
    if (callOnKill && LifeOk() && onKill) {
        std::function<void()> fn = onKill;
        // Set first, so a Kill from inside onKill returns at once.
        killed = true;
        fn();
        return;
    }
    killed = true;
}

void TweenCore::Drop() { killed = true; }

void TweenCore::Release() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}
