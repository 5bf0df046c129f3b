// A whole level of the default record, played headless on the fixed step:
// cup 0 is topped up to 600 balls through the extra-ball grant, then every
// cup is pressed, held a moment and released by the scripted pointer until
// the level ends. Beside the run's wall time, the time Box2D spends in its
// own step (its profile, read after every physics step) is the baseline the
// game's work is measured against, in the same run.
//
// Figures (one line at the end):
//   level_bench tier=<tier> sim_s=<simulated seconds> wall_s=<wall seconds>
//     rtf=<simulated / wall> box2d_share=<Box2D step / wall>
//     game_over_box2d=<(wall - Box2D step) / Box2D step> peak_rss_mb=<peak resident MB>
//     balls=<balls created> score=<score> result=<win|lose>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "game/services/QualityController.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {
constexpr int kTopUp = 600;

// Adds up the Box2D step of every physics step, read right after it.
class Box2DStepClock final : public EngineSystem {
public:
    double seconds = 0.0;
    int steps = 0;
    void OnFixedStep(float /*dt*/) override {
        PhysicsWorld& w = PhysicsWorld::Get();
        if (!w.hasWorld()) return;
        seconds += static_cast<double>(w.world().GetProfile().step) / 1000.0;
        ++steps;
    }
};

struct Figures {
    std::string tier;
    double sim = 0, wall = 0, box2d = 0;
    int steps = 0, balls = 0, score = 0;
    bool won = false;
};

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

Figures PlayOneLevel() {
    Figures f;
    LevelHarness h;
    if (!h.Boot()) return f;
    if (const QualityConfig* q = QualityController::Active()) f.tier = q->name;
    GameManager* gm = h.Game();
    h.RunUntil([&] { return gm->m_CurrentStep >= 0; }, 10.f);
    BallBucket* first = h.Cup(0);
    h.Level()->AddMoreBalls(kTopUp - first->NbBallInsideBuffer, false);
    h.RunUntil([&] { return first->NbBallInsideBuffer >= kTopUp; }, 2.f);

    Box2DStepClock clock;
    Engine::AddSystem(&clock, 0);  // after the physics (-100)
    // Balls made in each step, read just before the next step resets the count.
    int created = 0;
    gm->OnFeverOff.Add([&] {
        created += gm->NbActiveBall;
        std::fprintf(stderr, "step %d: %d balls made, %d received\n", gm->m_CurrentStep, gm->NbActiveBall, gm->NbCollectedBall);
    });
    float simStart = Time::time();
    auto wallStart = std::chrono::steady_clock::now();

    auto over = [&] { return h.General()->State() == GameState::Win || h.General()->State() == GameState::Lose; };
    h.PlayAndPourAt(0.f, 0);
    while (!over() && Time::time() - simStart < 900.f) {
        int step = gm->m_CurrentStep;
        h.RunUntil([&] { return over() || gm->m_CurrentStep != step || h.Player()->m_CanMove; }, 300.f);
        if (!over() && gm->m_CurrentStep == step && h.Player()->m_CanMove) h.PourAt(h.CupX(), 0);
    }
    created += gm->NbActiveBall;
    std::fprintf(stderr, "last step: %d balls made, %d in the final bucket\n", gm->NbActiveBall, gm->NbCollectedBall);

    f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    f.sim = Time::time() - simStart;
    Engine::RemoveSystem(&clock);
    f.box2d = clock.seconds;
    f.steps = clock.steps;
    f.balls = created;
    f.score = GameManager::Score;
    f.won = h.General()->State() == GameState::Win;
    return f;
}

Figures g_Last;

void BM_FullLevel(benchmark::State& state) {
    for (auto _ : state) g_Last = PlayOneLevel();
    const Figures& f = g_Last;
    state.counters["sim_s"] = f.sim;
    state.counters["rtf"] = f.wall > 0 ? f.sim / f.wall : 0;
    state.counters["box2d_share"] = f.wall > 0 ? f.box2d / f.wall : 0;
    state.counters["game_over_box2d"] = f.box2d > 0 ? (f.wall - f.box2d) / f.box2d : 0;
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_FullLevel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = g_Last;
    std::printf("level_bench tier=%s sim_s=%.1f wall_s=%.2f rtf=%.1f box2d_share=%.3f game_over_box2d=%.3f "
                "peak_rss_mb=%.1f balls=%d score=%d result=%s\n",
                f.tier.c_str(), f.sim, f.wall, f.wall > 0 ? f.sim / f.wall : 0, f.wall > 0 ? f.box2d / f.wall : 0,
                f.box2d > 0 ? (f.wall - f.box2d) / f.box2d : 0, PeakRssMb(), f.balls, f.score, f.won ? "win" : "lose");
    return 0;
}
