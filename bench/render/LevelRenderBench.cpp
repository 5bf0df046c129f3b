// A level of the game (level 1, seed 5, in its menu with step 0 in view) on
// the offscreen renderer, 540x960, drawn two ways in alternating rounds:
//   batched    the walls, slides, thin walls and background in static batches
//   unbatched  the same objects drawn shape by shape (the batches set aside,
//              as `--batching off` draws them)
// each for the whole world (everything the camera shows) and for the fixed
// geometry alone (every other renderer switched off). Per frame: the render
// phase's CPU time apart from the rasteriser (gathering, sorting,
// tessellating, projecting), vertices and draw calls. Then resident memory
// over 100 reloads of the level's scene, with batching and without.
#include "bench/render/LevelRenderBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatch.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/services/BatchingScenes.h"
#include "game/services/RuntimeStaticBatchingManager.h"
#include "tests/game/scenario/LevelHarness.h"

namespace {
constexpr int kW = 540, kH = 960;
// Each registered run draws kFrames frames and yields one mean, so a printed CPU figure is the
// median of kRounds means.
constexpr int kRounds = 5, kFrames = 60, kReloads = 100;

// cpuMs gains one entry per run, while the counts are overwritten each time and so describe the
// final frame of the latest run.
struct Side {
    std::vector<double> cpuMs;
    double vertices = 0, drawCalls = 0, renderers = 0;
};
std::map<std::string, Side> g_Sides;
// Stays zero until BM_Reloads has run, which is how PrintLevelRenderFigures knows whether to print
// the memory line.
double g_RssMb[2][2] = {};  // [batching][after 10, after 100 reloads]

LevelHarness* g_Level = nullptr;
OffscreenTarget* g_Target = nullptr;

// The second field of statm is the resident set in pages, hence the multiplication by the page
// size: 25600 pages of 4096 bytes give 100 MB. If the file cannot be read, both counts end up 0
// and so does the result.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The level and its render target are built on the first call and shared by the later benchmarks.
// They live until PrintLevelRenderFigures frees them.
bool BootLevel() {
    if (g_Level) return true;
    g_Level = new LevelHarness();
    LevelHarness::Options options;
    options.seed = 5;
    options.beforeStart = [] {
        ObstacleTemplates::Register();
        BatchingScenes::Register(true);
    };
    Screen::SetSize(kW, kH);
    g_Target = new OffscreenTarget(kW, kH);
    RenderSystem::SetDevice(g_Target->device());
    return g_Level->Boot(options);
}

std::vector<Renderer*> g_Members;
// Has to run while the batched flags are still set: SetMembersBatched(false) clears them, and from
// then on this list is the record of which renderers belong to a batch.
void CollectMembers() {
    g_Members.clear();
    for (Renderer* r : Renderer::Active())
        if (r->batched()) g_Members.push_back(r);
}
// Flips the members' flags and the batches' own renderers together, so that the fixed geometry is
// drawn either by the batches or by its own shapes. The members must have been collected
// beforehand.
void SetMembersBatched(bool on) {
    for (Renderer* r : g_Members) r->SetBatched(on);
    for (StaticBatch* b : World::FindObjectsOfType<StaticBatch>()) b->GetComponent<MeshRenderer>()->SetEnabled(on);
}

// Switches off (or back on) every renderer that is neither fixed geometry nor a batch.
std::vector<Renderer*> g_Others;
// Needs g_Members filled, since a renderer counts as fixed geometry by being in that list. Just
// the renderers switched off here are remembered, so those already inactive stay as they were when
// the rest come back; a second call with false finds an empty list and does nothing.
void OnlyFixedGeometry(bool only) {
    if (only) {
        g_Others.clear();
        for (Renderer* r : Renderer::Active()) {
            const bool member = std::find(g_Members.begin(), g_Members.end(), r) != g_Members.end();
            if (!member && !r->GetComponent<StaticBatch>()) g_Others.push_back(r);
        }
        // Done after the gathering loop, so that loop does not depend on Active() staying
        // unchanged while renderers are disabled.
        for (Renderer* r : g_Others) r->SetEnabled(false);
    } else {
        for (Renderer* r : g_Others) r->SetEnabled(true);
        g_Others.clear();
    }
}

// what: 0 everything, 1 the fixed geometry alone, 2 nothing (the frame's own cost)
void BM_Level(benchmark::State& state, bool batched, int what) {
    if (!BootLevel()) {
        state.SkipWithError("the level did not build");
        return;
    }
    // Empty on the first run and again after BM_Reloads. Each run ends with the batches switched
    // back on, so the flags are there to be collected.
    if (g_Members.empty()) CollectMembers();
    const bool fixedOnly = what >= 1;
    SetMembersBatched(batched);
    OnlyFixedGeometry(fixedOnly);
    // The other renderers are already off because what >= 1, so switching off members and batches
    // as well leaves the bare cost of a frame.
    if (what == 2) {
        for (Renderer* r : g_Members) r->SetEnabled(false);
        for (StaticBatch* b : World::FindObjectsOfType<StaticBatch>()) b->GetComponent<MeshRenderer>()->SetEnabled(false);
    }
    // Set on each run because BM_Reloads detaches the device.
    RenderSystem::SetDevice(g_Target->device());
    RenderSystem::SetOverlaySource(nullptr);
    // One frame outside the sum, so that work caused by the switches above does not count towards
    // the mean.
    RenderSystem::RenderFrame();
    double cpu = 0;
    for (auto _ : state) {
        RenderSystem::RenderFrame();
        cpu += RenderSystem::lastFrame().cpuMs;
    }
    const RenderStats& s = RenderSystem::lastFrame();
    const char* whats[] = {" world", " fixed", " empty"};
    // PrintLevelRenderFigures looks up these exact strings, leading space included: batched with
    // what = 1 gives "batched fixed".
    const std::string key = std::string(batched ? "batched" : "unbatched") + whats[what];
    Side& side = g_Sides[key];
    side.cpuMs.push_back(cpu / static_cast<double>(state.iterations()));
    side.vertices = s.vertices;
    side.drawCalls = s.drawCalls;
    side.renderers = s.renderersDrawn;
    state.counters["render_cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["vertices"] = s.vertices;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["renderers"] = s.renderersDrawn;
    // The members alone are re-enabled here; the batches' renderers come back through
    // SetMembersBatched(true) below.
    if (what == 2)
        for (Renderer* r : g_Members) r->SetEnabled(true);
    OnlyFixedGeometry(false);
    SetMembersBatched(true);
}

void ReloadMany(bool batching, double out[2]) {
    RuntimeStaticBatchingManager::Enabled = batching;
    for (int i = 1; i <= kReloads; ++i) {
        SceneManager::LoadScene(GameScenes::GameScene);
        LevelHarness::Frames(2);
        // Waits for the reloaded level to have its final bucket, so memory is read with a level in
        // place.
        LevelHarness::RunUntil([] { return LevelManager::Instance() && LevelManager::Instance()->FinalBallBucket; }, 10.f);
        LevelHarness::Frames(2);
        // The earlier of two readings: the difference from the one after the loop is the growth
        // over the last 90 reloads.
        if (i == 10) out[0] = ResidentMb();
    }
    out[1] = ResidentMb();
    std::fprintf(stderr, "after %d reloads %s batching: %zu batches, %zu objects\n", kReloads, batching ? "with" : "without",
                 World::FindObjectsOfType<StaticBatch>().size(), World::ObjectCount());
    RuntimeStaticBatchingManager::Enabled = true;
}

void BM_Reloads(benchmark::State& state) {
    if (!BootLevel()) {
        state.SkipWithError("the level did not build");
        return;
    }
    RenderSystem::SetDevice(nullptr);  // as a headless run: the reloads' own cost, not drawing
    for (auto _ : state) {
        ReloadMany(true, g_RssMb[1]);
        ReloadMany(false, g_RssMb[0]);
    }
    state.counters["rss_batched_mb"] = g_RssMb[1][1];
    state.counters["rss_unbatched_mb"] = g_RssMb[0][1];
    // The reloads replaced the scene these pointers came from, so the next BM_Level must collect
    // them afresh.
    g_Members.clear();
}

// Takes a copy, so the caller's samples keep their order. Five values give the one at index 2; an
// even count gives the upper of the middle two. No samples give 0, which stands for a case that
// was not run.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

// The sides sit next to each other within a round, five cases per round, and the reloads come
// last.
void RegisterLevelRenderBenches() {
    for (int round = 0; round < kRounds; ++round) {
        const std::string r = "/round:" + std::to_string(round);
        const char* whats[] = {"everything", "fixed_geometry", "empty"};
        for (int what : {0, 1, 2})
            for (bool batched : {true, false}) {
                if (what == 2 && !batched) continue;  // nothing drawn: one side is enough
                benchmark::RegisterBenchmark(("level/" + std::string(whats[what]) + (batched ? "/batched" : "/unbatched") + r).c_str(),
                                             [batched, what](benchmark::State& s) { BM_Level(s, batched, what); })
                    ->Iterations(kFrames)
                    ->Unit(benchmark::kMillisecond);
            }
    }
    benchmark::RegisterBenchmark("level/100_reloads", BM_Reloads)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void PrintLevelRenderFigures() {
    {
        // If the empty case was filtered out, this is 0 and the subtraction below changes nothing.
        const double empty = Median(g_Sides["batched empty"].cpuMs);
        for (const char* part : {" world", " fixed"}) {
            const std::string on = std::string("batched") + part, off = std::string("unbatched") + part;
            if (!g_Sides.count(on) || !g_Sides.count(off)) continue;
            const Side &a = g_Sides[on], &b = g_Sides[off];
            const double ca = Median(a.cpuMs), cb = Median(b.cpuMs);
            // part is a char pointer, so the std::string makes this compare text and not
            // addresses.
            const bool fixed = part == std::string(" fixed");
            std::printf("level, %s: render CPU per frame batched %.4f ms, unbatched %.4f ms (ratio %.2f); ",
                        fixed ? "fixed geometry" : "everything", ca, cb, cb > 0 ? ca / cb : 0.0);
            // Taking off the empty frame compares the geometry's own cost: 1.0 ms against 3.0 ms
            // with an empty frame of 0.5 ms is 0.5 / 2.5 = 0.20, not 0.33.
            if (fixed)
                std::printf("less the empty frame's %.4f ms: %.4f vs %.4f ms (ratio %.2f, target <= 0.50); ", empty, ca - empty,
                            cb - empty, cb - empty > 0 ? (ca - empty) / (cb - empty) : 0.0);
            std::printf("vertices %.0f vs %.0f, draw calls %.0f vs %.0f, renderers %.0f vs %.0f\n", a.vertices, b.vertices,
                        a.drawCalls, b.drawCalls, a.renderers, b.renderers);
        }
    }
    if (g_RssMb[1][1] > 0)
        std::printf("level reloads: resident memory after 10 and %d reloads, batched %.1f -> %.1f MB, unbatched %.1f -> %.1f MB\n",
                kReloads, g_RssMb[1][0], g_RssMb[1][1], g_RssMb[0][0], g_RssMb[0][1]);
    // The device is detached and the level shut down before the target that owns the device is
    // deleted.
    if (g_Level) {
        RenderSystem::SetDevice(nullptr);
        g_Level->Shutdown();
        delete g_Level;
        g_Level = nullptr;
    }
    delete g_Target;
    g_Target = nullptr;
}
