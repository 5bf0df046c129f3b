// The leaderboard widget's cost: building it for a climb and every frame of
// the climb (tweens, the rank counter, the slide, the ball flights, the
// layout), headless, for a climb of 3 ranks and one of 150000 ranks,
// against the same frames with no widget (the baseline, run alternately).
//
//   build/bench/leaderboard/bench_leaderboard
//
// Counters: rows built, frames of the climb, the climb frame's mean and
// worst time in milliseconds, and the build's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Assets.h"
#include "game/config/UiThemeFile.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/leaderboard/LeaderboardManager.h"

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A curve of one rank a point, so a gain of N points climbs N ranks.
const char* const kFile = R"({
  "ProgressionData": {"CumulatedScoreToBeOne": 200000, "FirstLowestRank": 200001, "Curve": [[0, 200001], [200000, 1]]},
  "ProgressionDataBalancing2": {"CumulatedScoreToBeOne": 200000, "FirstLowestRank": 200001, "Curve": [[0, 200001], [200000, 1]]},
  "RankToCelebrate": [199000, 100000, 50000, 1],
  "Colors": ["#FFB84D", "#6FD3FF", "#A98BFF"],
  "Pseudos": ["Ada01", "Bee02", "Cog03", "Dot04", "Elm05", "Fig06", "Gum07", "Hop08", "Ink09", "Jam10",
              "Kit11", "Lox12", "Mop13", "Nib14", "Oak15", "Pip16", "Quo17", "Rye18", "Sap19", "Tux20",
              "Urn21", "Vim22", "Wax23", "Yak24", "Zip25", "Ant26", "Bud27", "Cub28", "Dew29", "Eel30",
              "Fox31", "Gnu32", "Hen33", "Ivy34", "Jay35", "Koi36", "Lark37", "Moth38", "Newt39", "Owl40"],
  "Flags": ["fr", "jp", "br", "us"],
  "BotsAnimationEasing": "InOutCubic",
  "SlotOffset": 120,
  "InTheTop": {"BestScore": 1500, "SeuilScore": 50, "RotationMinMax": [75, -75]}})";

void Prepare() {
    Engine::Reset();
    Debug::SetLevel(LogLevel::Error);
    Random::InitState(3);
    std::string error;
    if (!LeaderboardConfig::LoadFromText(kFile, "bench", error)) Debug::LogError(error);
    UiThemeFile::LoadShipped(error);
}

// One climb of `ranks`, or the same frames on an empty canvas (`withWidget` false).
void Climb(benchmark::State& state, bool withWidget) {
    const int ranks = static_cast<int>(state.range(0));
    double buildMs = 0, frameSum = 0, frameMax = 0;
    int frames = 0, rows = 0, runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        Canvas* canvas = UIBuilder::Canvas("Bench", 50);
        auto* manager = GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
        manager->SetData(*LeaderboardConfig::Current());
        Engine::RunHeadless(2);
        state.ResumeTiming();
        auto t0 = Clock::now();
        float length = 4.f;
        if (withWidget) {
            manager->ShowLeaderBoard(canvas->transform(), 1000, 1000 + ranks);
            length = manager->AnimReceptionPoints();
            rows = manager->m_LeaderBoard->RowsBuilt();
        }
        buildMs += Ms(Clock::now() - t0);
        const int climbFrames = static_cast<int>(length * 60.f) + 20;
        for (int f = 0; f < climbFrames; ++f) {
            auto f0 = Clock::now();
            Engine::RunHeadless(1);
            double ms = Ms(Clock::now() - f0);
            frameSum += ms;
            frameMax = std::max(frameMax, ms);
        }
        frames += climbFrames;
        ++runs;
    }
    state.counters["rows_built"] = rows;
    state.counters["frames"] = runs ? frames / runs : 0;
    state.counters["frame_ms_mean"] = frames ? frameSum / frames : 0;
    state.counters["frame_ms_max"] = frameMax;
    state.counters["build_ms"] = runs ? buildMs / runs : 0;
}

void BM_LeaderboardClimb(benchmark::State& state) { Climb(state, true); }
void BM_EmptyFrames(benchmark::State& state) { Climb(state, false); }
}  // namespace

BENCHMARK(BM_EmptyFrames)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LeaderboardClimb)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EmptyFrames)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LeaderboardClimb)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
