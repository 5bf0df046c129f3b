/*
 * Runs routines from one global list of states. Start takes over the coroutine frame, lists its
 * state and runs it to its first wait; each co_await goes through await_transform, which records
 * in the promise what to wait for, and Tick polls those records and resumes what is ready.
 * Stopping marks a state and frees its frame, at once or, if it is running, after it gives control
 * back. States leave the list in Tick's final sweep or in Clear, so indexes stay valid while
 * routines start and stop others.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
std::vector<std::shared_ptr<CoroutineState>> g_States;
bool g_Clearing = false;

void Resume(const std::shared_ptr<CoroutineState>& s) {
    // While this is set, Release leaves the frame alone, so a routine that stops itself does not
    // destroy the frame it is executing in.
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) s->done = true;
}

// Frees a routine's frame; only when it is not running (a routine that stops
// itself is freed after it has returned control).
void Release(CoroutineState& s) {
    if (s.running || !s.handle) return;
    s.handle.destroy();
    s.handle = {};
    s.done = true;
}

bool Ready(CoroutineState& s) {
    RoutineWait& w = s.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Frame: return true;
        case RoutineWait::Kind::Frames: return Time::frameCount() >= w.frames;
        case RoutineWait::Kind::GameTime: return Time::time() >= w.until;
        case RoutineWait::Kind::RealTime: return Time::realtimeSinceStartup() >= w.until;
        case RoutineWait::Kind::Until: return w.condition();
        case RoutineWait::Kind::While: return !w.condition();
        // A stopped child also lets the parent go on. The child is listed after its parent, so
        // when it ends during a Tick the parent resumes on the next one.
        case RoutineWait::Kind::Child: return !w.child || w.child->done || w.child->stopped;
    }
    return true;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    std::fprintf(stderr, "[error] exception escaped a timed sequence\n");
    std::terminate();
}

using Promise = Routine::promise_type;

Promise::Suspend Promise::await_transform(NextFrame) {
    // Starting from a blank wait lets go of the condition or child of the previous one.
    wait = {};
    wait.kind = RoutineWait::Kind::Frame;
    return {};
}
Promise::Suspend Promise::await_transform(WaitFrames w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Frames;
    // At least one frame passes: WaitFrames(0) on frame 100 resumes on frame 101.
    wait.frames = Time::frameCount() + std::max(1, w.frames);
    return {};
}
Promise::Suspend Promise::await_transform(WaitForSeconds w) {
    wait = {};
    wait.kind = RoutineWait::Kind::GameTime;
    wait.until = static_cast<double>(Time::time()) + w.seconds;
    return {};
}
Promise::Suspend Promise::await_transform(WaitForSecondsRealtime w) {
    wait = {};
    wait.kind = RoutineWait::Kind::RealTime;
    wait.until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}
Promise::Suspend Promise::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.condition = std::move(w.condition);
    // The condition is tested at once; if it already holds, the routine carries on without
    // suspending.
    return {wait.condition()};
}
Promise::Suspend Promise::await_transform(WaitWhile w) {
    wait = {};
    wait.kind = RoutineWait::Kind::While;
    wait.condition = std::move(w.condition);
    return {!wait.condition()};
}
Promise::Suspend Promise::await_transform(Routine child) {
    wait = {};
    wait.kind = RoutineWait::Kind::Child;
    // The child shares the owner, so StopAll reaches both, but it is a separate entry: stopping
    // just the parent leaves it running. If Start refuses it, the handle is empty and the parent
    // does not wait.
    CoroutineHandle h = CoroutineScheduler::Start(state ? state->owner : nullptr, std::move(child));
    wait.child = h.lock();
    return {!wait.child || wait.child->done};
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Routine routine) {
    // Refuses new routines while Clear destroys frames, whose destructors could otherwise start
    // some. A refused routine's frame is freed with the `routine` parameter.
    if (!routine.valid() || g_Clearing) return {};
    if (owner && (owner->IsDestroying() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        return {};  // like an inactive object: the routine never starts
    }
    auto s = std::make_shared<CoroutineState>();
    s->handle = routine.Release();
    s->owner = owner;
    s->handle.promise().state = s.get();
    // Listed before its first run so that StopAll called from inside the routine finds it, and
    // kept after an immediate end so that a waiting parent can still lock the handle.
    g_States.push_back(s);
    Resume(s);
    if (s->done || s->stopped) Release(*s);
    return CoroutineHandle(s);
}

void CoroutineScheduler::Stop(const CoroutineHandle& h) {
    auto s = h.lock();
    if (!s || s->done) return;
    s->stopped = true;
    Release(*s);
}

void CoroutineScheduler::StopAll(Component* owner) {
    // Index loop: releasing a frame may destroy captured objects, never this vector.
    for (size_t i = 0; i < g_States.size(); ++i) {
        auto s = g_States[i];
        if (s->owner == owner && !s->done) {
            s->stopped = true;
            Release(*s);
        }
    }
}

void CoroutineScheduler::Tick() {
    // Routines started during this pass lie beyond n and have just had their first run, so they
    // wait for the next Tick. The second bound covers a routine that calls Clear.
    size_t n = g_States.size();
    for (size_t i = 0; i < n && i < g_States.size(); ++i) {
        // The copied pointer keeps the state alive if the resumed routine makes the list
        // reallocate or empties it.
        auto s = g_States[i];
        if (s->done || s->stopped || s->running || !s->handle) continue;
        if (!Ready(*s)) continue;
        Resume(s);
        if (s->done || s->stopped) Release(*s);
    }
    std::erase_if(g_States, [](const std::shared_ptr<CoroutineState>& s) { return s->done || (s->stopped && !s->running && !s->handle); });
}

int CoroutineScheduler::ActiveCount() {
    int c = 0;
    for (auto& s : g_States)
        if (!s->done && !s->stopped) ++c;
    return c;
}

void CoroutineScheduler::Clear() {
    g_Clearing = true;
    // The list is moved out first, so frame destructors that call back into the scheduler find an
    // empty list, not the one being walked.
    auto states = std::move(g_States);
    g_States.clear();
    for (auto& s : states) {
        s->stopped = true;
        Release(*s);
    }
    g_Clearing = false;
}
