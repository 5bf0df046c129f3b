// Two levels played headless on the fixed step, each timed as whole frames,
// with the time Box2D spends inside its own step (clocked around it by the
// physics world) as the baseline the game's work is measured against, in the
// same run:
//
//   played: a level of the catalogue as the built-in player plays it (the
//     play button, one aimed pour per step, every frame's UI, layout and
//     drawing lists as in a headless game run);
//   scripted: the default record with cup 0 topped up to 600 balls through
//     the extra-ball grant, every cup pressed, held and released by the
//     scripted pointer until the level ends (the heaviest ball count).
//
// Figures (one line each at the end):
//   level_bench run=<played|scripted> tier=<tier> sim_s=<simulated seconds> wall_s=<wall seconds>
//     rtf=<simulated / wall> box2d_share=<Box2D step / wall>
//     game_over_box2d=<(wall - Box2D step) / Box2D step>
//     frame_over_box2d=<(frame work - Box2D step) / Box2D step>: the game's own
//       work beside the step, without the built-in player's aiming between frames
//     physics_ms=<per frame> update_ms=<per frame> ui_ms=<per frame> render_ms=<per frame>
//     peak_rss_mb=<peak resident MB> balls=<balls created> score=<score> result=<win|lose>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/FrameTiming.h"
#include "engine/physics/PhysicsWorld_internal.h"
#include "game/services/QualityController.h"
#include "tests/game/scenario/LevelHarness.h"
#include "tools/autoplay/AutoplayRunner.h"

namespace {
constexpr int kTopUp = 600;
constexpr int kPlayedLevel = 7;  // about 280 balls on screen at its peak
constexpr uint64_t kPlayedSeed = 7;

// Sums the frame loop's phases over the frames of a run.
class PhaseClock final : public EngineSystem {
public:
    FrameWork sum;
    int frames = 0;
    void OnFrameStart() override {
        if (!armed) {
            armed = true;
            return;  // the previous frame's figures belong to before the run
        }
        const FrameWork& w = FrameTiming::last();
        sum.physics += w.physics;
        sum.update += w.update;
        sum.ui += w.ui;
        sum.render += w.render;
        ++frames;
    }
    bool armed = false;
};

struct Figures {
    std::string run, tier;
    double sim = 0, wall = 0, box2d = 0, frameWork = 0;  // seconds
    int balls = 0, score = 0;
    bool won = false;
    FrameWork perFrame;
};

// Starts the Box2D step clock and the phase clock; Stop fills the figures.
struct RunClocks {
    PhaseClock phases;
    std::chrono::steady_clock::time_point wallStart;
    void Start() {
        PhysicsWorld& w = PhysicsWorld::Get();
        w.timeBox2DStep = true;
        w.box2DStepSeconds = 0.0;
        Engine::AddSystem(&phases, -10000);
        wallStart = std::chrono::steady_clock::now();
    }
    void Stop(Figures& f) {
        f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        Engine::RemoveSystem(&phases);
        PhysicsWorld& w = PhysicsWorld::Get();
        f.box2d = w.box2DStepSeconds;
        w.timeBox2DStep = false;
        f.frameWork = phases.sum.total() / 1000.0;
        const double n = phases.frames > 0 ? phases.frames : 1;
        f.perFrame = {phases.sum.physics / n, phases.sum.update / n, phases.sum.ui / n, phases.sum.render / n};
    }
};

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

Figures PlayScripted() {
    Figures f;
    f.run = "scripted";
    LevelHarness h;
    if (!h.Boot()) return f;
    if (const QualityConfig* q = QualityController::Active()) f.tier = q->name;
    GameManager* gm = h.Game();
    h.RunUntil([&] { return gm->m_CurrentStep >= 0; }, 10.f);
    BallBucket* first = h.Cup(0);
    h.Level()->AddMoreBalls(kTopUp - first->NbBallInsideBuffer, false);
    h.RunUntil([&] { return first->NbBallInsideBuffer >= kTopUp; }, 2.f);

    RunClocks clocks;
    // Balls made in each step, read just before the next step resets the count.
    int created = 0;
    gm->OnFeverOff.Add([&] {
        created += gm->NbActiveBall;
        std::fprintf(stderr, "step %d: %d balls made, %d received\n", gm->m_CurrentStep, gm->NbActiveBall, gm->NbCollectedBall);
    });
    float simStart = Time::time();
    clocks.Start();

    auto over = [&] { return h.General()->State() == GameState::Win || h.General()->State() == GameState::Lose; };
    h.PlayAndPourAt(0.f, 0);
    while (!over() && Time::time() - simStart < 900.f) {
        int step = gm->m_CurrentStep;
        h.RunUntil([&] { return over() || gm->m_CurrentStep != step || h.Player()->m_CanMove; }, 300.f);
        if (!over() && gm->m_CurrentStep == step && h.Player()->m_CanMove) h.PourAt(h.CupX(), 0);
    }
    created += gm->NbActiveBall;
    std::fprintf(stderr, "last step: %d balls made, %d in the final bucket\n", gm->NbActiveBall, gm->NbCollectedBall);

    clocks.Stop(f);
    f.sim = Time::time() - simStart;
    f.balls = created;
    f.score = GameManager::Score;
    f.won = h.General()->State() == GameState::Win;
    return f;
}

// A level of the catalogue as the built-in player plays it, from its menu.
Figures PlayPlayed() {
    Figures f;
    f.run = "played";
    AutoplayOptions o;
    o.seed = kPlayedSeed;
    o.level = kPlayedLevel;
    AutoplayRunner runner(o);
    std::string error;
    if (!runner.Start(error)) {
        std::fprintf(stderr, "level bench: %s\n", error.c_str());
        return f;
    }
    if (const QualityConfig* q = QualityController::Active()) f.tier = q->name;
    RunClocks clocks;
    clocks.Start();
    const LevelRunResult r = runner.PlayLevel();
    clocks.Stop(f);
    f.sim = r.sim_seconds;
    f.balls = r.balls;
    f.score = r.score;
    f.won = r.win;
    return f;
}

Figures g_Played, g_Scripted;

void Counters(benchmark::State& state, const Figures& f) {
    state.counters["sim_s"] = f.sim;
    state.counters["rtf"] = f.wall > 0 ? f.sim / f.wall : 0;
    state.counters["box2d_share"] = f.wall > 0 ? f.box2d / f.wall : 0;
    state.counters["game_over_box2d"] = f.box2d > 0 ? (f.wall - f.box2d) / f.box2d : 0;
    state.counters["frame_over_box2d"] = f.box2d > 0 ? (f.frameWork - f.box2d) / f.box2d : 0;
    state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_PlayedLevel(benchmark::State& state) {
    for (auto _ : state) g_Played = PlayPlayed();
    Counters(state, g_Played);
}
void BM_ScriptedLevel(benchmark::State& state) {
    for (auto _ : state) g_Scripted = PlayScripted();
    Counters(state, g_Scripted);
}
BENCHMARK(BM_PlayedLevel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ScriptedLevel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void Print(const Figures& f) {
    if (f.run.empty()) return;  // filtered out
    std::printf("level_bench run=%s tier=%s sim_s=%.1f wall_s=%.2f rtf=%.1f box2d_share=%.3f game_over_box2d=%.3f "
                "frame_over_box2d=%.3f physics_ms=%.3f update_ms=%.3f ui_ms=%.3f render_ms=%.3f peak_rss_mb=%.1f balls=%d score=%d result=%s\n",
                f.run.c_str(), f.tier.c_str(), f.sim, f.wall, f.wall > 0 ? f.sim / f.wall : 0, f.wall > 0 ? f.box2d / f.wall : 0,
                f.box2d > 0 ? (f.wall - f.box2d) / f.box2d : 0, f.box2d > 0 ? (f.frameWork - f.box2d) / f.box2d : 0,
                f.perFrame.physics, f.perFrame.update, f.perFrame.ui,
                f.perFrame.render, PeakRssMb(), f.balls, f.score, f.won ? "win" : "lose");
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Print(g_Played);
    Print(g_Scripted);
    return 0;
}
