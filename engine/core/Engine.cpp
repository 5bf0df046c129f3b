/*
 * Drives each frame from the clock advance to the destroy queue and times its phases on the steady
 * clock. RunFrame is the single path through a frame: StepHeadless feeds it virtual time, and the
 * headless loops build on that. The system list, the fixed-step accumulator and the quit flags are
 * file-wide state, which Reset clears except for the list, so systems stay registered.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Coroutine.h"
#include "engine/core/FrameTiming.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

int Engine::maxFixedStepsPerFrame = 8;

namespace {
struct Entry { EngineSystem* system; int order; };
std::vector<Entry> g_Systems;
// Game seconds not yet covered by fixed steps; the remainder carries over to the next frame.
double g_FixedAccumulator = 0.0;
double g_VirtualRealtime = 0.0;
bool g_QuitRequested = false;
bool g_QuitNotified = false;

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// A system added during a phase is first called in the next one. One removed during a phase may
// still be called from the copy, so it must outlive that phase.
template <class F>
void ForSystems(F f) {
    auto copy = g_Systems;  // a system may add or remove systems
    for (auto& e : copy) f(e.system);
}
}  // namespace

// Removing first means that adding a system again moves it to the new order instead of running it
// twice. The stable sort keeps equal orders in the order they were added. The list does not own
// the pointer.
void Engine::AddSystem(EngineSystem* system, int order) {
    RemoveSystem(system);
    g_Systems.push_back({system, order});
    std::stable_sort(g_Systems.begin(), g_Systems.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase_if(g_Systems, [system](const Entry& e) { return e.system == system; });
}

void Engine::RunFrame(float unscaledDelta, double realtime) {
    const Clock::time_point t0 = Clock::now();
    Time::BeginFrame(unscaledDelta, realtime);
    SceneManager::ProcessPendingLoad();
    ForSystems([](EngineSystem* s) { s->OnFrameStart(); });
    World::RunStarts();
    const Clock::time_point t1 = Clock::now();

    // Fixed steps follow game time, so a time scale of 3 runs three times as many.
    const float fixedDt = Time::fixedDeltaTime();
    g_FixedAccumulator += Time::deltaTime();
    int steps = 0;
    // The game time already simulated. With time 1.00, an accumulator of 0.05 and a step of 0.02,
    // it starts at 0.95, the steps run at 0.97 and 0.99, and 0.01 is left over.
    double stepTime = Time::time() - g_FixedAccumulator;
    // The small tolerance keeps float rounding from pushing a due step into the next frame.
    while (g_FixedAccumulator + 1e-7 >= fixedDt && steps < maxFixedStepsPerFrame) {
        g_FixedAccumulator -= fixedDt;
        stepTime += fixedDt;
        ++steps;
        Time::SetFixedStepState(true, static_cast<float>(stepTime));
        World::RunFixedUpdate();
        ForSystems([fixedDt](EngineSystem* s) { s->OnFixedStep(fixedDt); });
        Time::SetFixedStepState(false, Time::time());
    }
    if (steps == maxFixedStepsPerFrame && g_FixedAccumulator > fixedDt) g_FixedAccumulator = 0.0;  // drop what a slow frame cannot catch up
    const Clock::time_point t2 = Clock::now();

    World::RunUpdate();
    ForSystems([](EngineSystem* s) { s->OnUpdate(); });
    CoroutineScheduler::Tick();
    const Clock::time_point t3 = Clock::now();
    World::RunLateUpdate();
    ForSystems([](EngineSystem* s) { s->OnLateUpdate(); });
    const Clock::time_point t4 = Clock::now();
    ForSystems([](EngineSystem* s) { s->OnRender(); });
    const Clock::time_point t5 = Clock::now();
    World::ProcessDestroyQueue();
    ForSystems([](EngineSystem* s) { s->OnFrameEnd(); });
    const Clock::time_point t6 = Clock::now();

    FrameWork work;
    // Destruction and OnFrameEnd count as update, so the four figures cover the whole span from t0
    // to t6.
    work.update = Ms(t0, t1) + Ms(t2, t3) + Ms(t5, t6);
    work.physics = Ms(t1, t2);
    work.ui = Ms(t3, t4);
    work.render = Ms(t4, t5);
    FrameTiming::Record(work, realtime);
}

void Engine::StepHeadless(float delta) {
    g_VirtualRealtime += delta;
    RunFrame(delta, g_VirtualRealtime);
}

void Engine::RunHeadless(int frames, float delta) {
    // The flag is read between frames, so a frame that requests the quit still finishes.
    for (int i = 0; i < frames && !g_QuitRequested; ++i) StepHeadless(delta);
}

double Engine::VirtualRealtime() { return g_VirtualRealtime; }

void Engine::Reset() {
    CoroutineScheduler::Clear();
    World::DestroyAll();
    // Cleared again to drop routines started while the objects were being destroyed.
    CoroutineScheduler::Clear();
    ForSystems([](EngineSystem* s) { s->OnReset(); });
    SceneManager::Reset();
    Time::Reset();
    FrameTiming::Reset();
    g_FixedAccumulator = 0.0;
    g_VirtualRealtime = 0.0;
    g_QuitRequested = false;
    g_QuitNotified = false;
    Application::s_Quitting = false;
}

void Engine::RequestQuit() { g_QuitRequested = true; }
bool Engine::QuitRequested() { return g_QuitRequested; }

void Engine::NotifyQuit() {
    if (g_QuitNotified) return;
    // Set before the callbacks, so a nested call returns at once.
    g_QuitNotified = true;
    Application::s_Quitting = true;
    World::ForEachObject([](GameObject* g) {
        for (auto& c : g->components())
            if (!c->IsDestroying()) c->OnApplicationQuit();
    });
}
