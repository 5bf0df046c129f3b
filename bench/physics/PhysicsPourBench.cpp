// N balls poured through a funnel of static walls into a box, 600 steps of
// 1/60 s: once through the engine (real game objects with Rigidbody2D and
// CircleCollider2D, stepped by the frame loop, poses written back to the
// transforms, contacts delivered) and once through bare Box2D with the same
// bodies and settings. Rounds alternate the two so that a busy machine slows
// both alike; each figure is the median round.
//
// A second benchmark times the ball pool's churn (serve and park).
//
// The last lines, one per N:
//   physics_ratio n=<N> ours_ms=<ms per step> box2d_ms=<ms per step> ratio=<ours/box2d>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace {
constexpr int kSteps = 600;
constexpr float kDt = 1.f / 60.f;
constexpr float kBallRadius = 0.25f;  // collider radius 0.5 on a ball scaled to 0.5, as in the game
constexpr float kFriction = 0.4f;     // the engine's defaults, given to bare Box2D too
constexpr int kBallLayers[] = {9, 13, 14, 15};  // the game spreads balls over these
const int kCounts[] = {100, 600, 2000};
constexpr int kRounds = 5;

struct WallSpec {
    b2Vec2 centre;
    b2Vec2 half;
    float angle;
};

// A box 30 wide, and above it a funnel narrowing to a gap of 4.
std::vector<WallSpec> Walls() {
    const float slope = std::atan2(8.f, 13.f);
    const float len = std::sqrt(8.f * 8.f + 13.f * 13.f);
    return {
        {{0.f, -0.25f}, {15.5f, 0.25f}, 0.f},                  // floor
        {{-15.25f, 20.f}, {0.25f, 20.f}, 0.f},                 // sides
        {{15.25f, 20.f}, {0.25f, 20.f}, 0.f},
        {{-8.5f, 28.f}, {len * 0.5f, 0.25f}, -slope},          // funnel
        {{8.5f, 28.f}, {len * 0.5f, 0.25f}, slope},
    };
}

// Balls in a grid above the funnel, 50 to a row, slightly staggered.
std::vector<b2Vec2> BallStarts(int n) {
    std::vector<b2Vec2> out;
    for (int i = 0; i < n; ++i) {
        const int row = i / 50, col = i % 50;
        out.push_back({-13.5f + 0.55f * static_cast<float>(col) + (row % 2 ? 0.12f : 0.f), 34.f + 0.55f * static_cast<float>(row)});
    }
    return out;
}

std::map<std::pair<std::string, int>, std::vector<double>> g_Rounds;  // ms per step

void Record(const std::string& which, int n, double msPerStep) { g_Rounds[{which, n}].push_back(msPerStep); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_Ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::Reset();
        Time::SetFixedDeltaTime(kDt);
        for (const WallSpec& w : Walls()) {
            GameObject* g = GameObject::Create("Wall");
            g->SetLayer(LayerMask::NameToLayer("Wall"));
            g->transform()->SetPositionAndRotation(Vector3(w.centre.x, w.centre.y, 0.f), Quaternion::Euler(0.f, 0.f, w.angle * Mathf::Rad2Deg));
            g->AddComponent<BoxCollider2D>(Vector2{w.half.x * 2.f, w.half.y * 2.f});
        }
        int i = 0;
        for (const b2Vec2& p : BallStarts(n)) {
            GameObject* g = GameObject::Create("Ball");
            g->SetLayer(kBallLayers[i++ % 4]);
            g->transform()->SetPosition(Vector3(p.x, p.y, 0.f));
            g->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
            g->AddComponent<Rigidbody2D>();
            g->AddComponent<CircleCollider2D>(kBallRadius * 2.f);
        }
        Engine::StepHeadless(kDt);  // first frame: starts, first step
        const auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < kSteps; ++s) Engine::StepHeadless(kDt);  // one fixed step per frame
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(secs);
        Record("ours", n, secs * 1000.0 / kSteps);
        state.PauseTiming();
        Engine::Reset();
        state.ResumeTiming();
    }
}

void BM_Box2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto world = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
        for (const WallSpec& w : Walls()) {
            b2BodyDef bd;
            bd.position = w.centre;
            bd.angle = w.angle;
            b2Body* b = world->CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(w.half.x, w.half.y);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
        }
        for (const b2Vec2& p : BallStarts(n)) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = p;
            bd.angularDamping = 0.05f;
            b2Body* b = world->CreateBody(&bd);
            b2CircleShape c;
            c.m_radius = kBallRadius;
            b2FixtureDef fd;
            fd.shape = &c;
            fd.friction = kFriction;
            fd.density = 1.f / (b2_pi * kBallRadius * kBallRadius);  // mass 1, like the engine's bodies
            b->CreateFixture(&fd);
        }
        world->Step(kDt, 8, 3);
        const auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < kSteps; ++s) world->Step(kDt, 8, 3);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(secs);
        Record("box2d", n, secs * 1000.0 / kSteps);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
// The ball pool's churn: 600 parked balls, served 100 at a time (activated,
// unparented, placed, given the next ball layer, stopped) and parked again
// after a step. Timed: the serving and parking alone, per ball.
void BM_PoolChurn(benchmark::State& state) {
    Engine::Reset();
    for (const WallSpec& w : Walls()) {
        GameObject* g = GameObject::Create("Wall");
        g->transform()->SetPositionAndRotation(Vector3(w.centre.x, w.centre.y, 0.f), Quaternion::Euler(0.f, 0.f, w.angle * Mathf::Rad2Deg));
        g->AddComponent<BoxCollider2D>(Vector2{w.half.x * 2.f, w.half.y * 2.f});
    }
    GameObject* pool = GameObject::Create("Pool");
    std::vector<GameObject*> balls;
    for (int i = 0; i < 600; ++i) {
        GameObject* g = GameObject::Create("Ball", pool->transform());
        g->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>(kBallRadius * 2.f);
        g->SetActive(false);
        balls.push_back(g);
    }
    Engine::StepHeadless(kDt);
    size_t next = 0;
    int layer = 0;
    int64_t served = 0;
    for (auto _ : state) {
        std::vector<GameObject*> batch;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i) {
            GameObject* g = balls[next];
            next = (next + 1) % balls.size();
            g->SetActive(true);
            g->transform()->SetParent(nullptr);
            g->transform()->SetPosition(Vector3(-10.f + 0.2f * static_cast<float>(i), 36.f, 0.f));
            g->SetLayer(kBallLayers[layer++ % 4]);
            g->GetComponent<Rigidbody2D>()->SetVelocity(Vector2::zero());
            batch.push_back(g);
        }
        const auto t1 = std::chrono::steady_clock::now();
        Engine::StepHeadless(kDt);
        const auto t2 = std::chrono::steady_clock::now();
        for (GameObject* g : batch) {
            g->SetActive(false);
            g->transform()->SetParent(pool->transform());
        }
        const auto t3 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
        served += 100;
    }
    state.SetItemsProcessed(served);
    Engine::Reset();
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("pool/serve_and_park_100", BM_PoolChurn)->UseManualTime()->Unit(benchmark::kMicrosecond);
    for (int round = 0; round < kRounds; ++round) {
        for (int n : kCounts) {
            const int iters = n <= 100 ? 5 : 1;
            benchmark::RegisterBenchmark(("pour/ours/round:" + std::to_string(round)).c_str(), BM_Ours)
                ->Arg(n)->Iterations(iters)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("pour/box2d/round:" + std::to_string(round)).c_str(), BM_Box2D)
                ->Arg(n)->Iterations(iters)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    for (int n : kCounts) {
        auto ours = g_Rounds.find({"ours", n});
        auto bare = g_Rounds.find({"box2d", n});
        if (ours == g_Rounds.end() || bare == g_Rounds.end()) continue;  // filtered out
        const double o = Median(ours->second), b = Median(bare->second);
        std::printf("physics_ratio n=%d ours_ms=%.4f box2d_ms=%.4f ratio=%.3f\n", n, o, b, o / b);
    }
    return 0;
}
