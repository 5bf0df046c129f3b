// A scene built the way the game uses physics, 600 steps of 1/60 s, through
// the engine and through bare Box2D with the same bodies and settings:
//   - N balls that never sleep, spread over four ball layers, with two layer
//     pairs ignored (as the game does between its ball layers);
//   - a funnel of static walls into a box, and three trigger cups across the
//     box that count the balls passing through;
//   - a kinematic cup sliding to and fro above the box, carrying balls;
//   - every ball hears its collisions (the engine: a component's
//     OnCollisionEnter2D; bare: the contact listener reads the manifold);
//   - a pool of N more balls parked (switched off: the engine takes their
//     bodies out of the world, so the bare side leaves them out too).
// Rounds alternate the sides so a busy machine slows both alike; each figure
// is the median of the rounds.
//
// Two more bare-Box2D variants answer design questions with the same scene:
// "bullets" makes every ball a bullet (continuous collision between balls),
// "disabled" keeps the parked balls in the world with their bodies disabled
// (what the engine did before it took them out). Each side also
// counts the balls that ended outside the box (a tunnelled ball) and gives
// the balls' mean height at the end (equal when both sides simulate alike).
// Bullets run three rounds at 100 and 600 balls only; 2000 balls three rounds.
//
// The last lines, one per N:
//   physics_game n=<N> ours_ms=<ms/step> box2d_ms=<ms/step> ratio=<ours/box2d>
//       bullets_ms=<ms/step> disabled_ms=<ms/step> escaped=<ours>/<box2d>/<bullets>
//       mean_y=<ours>/<box2d>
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
constexpr float kBallRadius = 0.25f;
constexpr float kFriction = 0.4f;
constexpr int kBallLayers[] = {9, 13, 14, 15};
constexpr std::pair<int, int> kIgnored[] = {{13, 14}, {15, 15}};
constexpr int kWallLayer = 8;
const int kCounts[] = {100, 600, 2000};
constexpr int kRounds = 5;

struct BoxShape {
    b2Vec2 centre;
    b2Vec2 half;
    float angle;
};

std::vector<BoxShape> Walls() {
    const float slope = std::atan2(8.f, 13.f);
    const float len = std::sqrt(8.f * 8.f + 13.f * 13.f);
    return {
        {{0.f, -0.25f}, {15.5f, 0.25f}, 0.f},
        {{-15.25f, 20.f}, {0.25f, 20.f}, 0.f},
        {{15.25f, 20.f}, {0.25f, 20.f}, 0.f},
        {{-8.5f, 28.f}, {len * 0.5f, 0.25f}, -slope},
        {{8.5f, 28.f}, {len * 0.5f, 0.25f}, slope},
    };
}

// Trigger cups across the box's lower half.
std::vector<BoxShape> Triggers() { return {{{-9.f, 4.f}, {3.f, 1.f}, 0.f}, {{0.f, 4.f}, {3.f, 1.f}, 0.f}, {{9.f, 4.f}, {3.f, 1.f}, 0.f}}; }

// The kinematic cup: a floor and two sides, relative to its body.
std::vector<BoxShape> CupParts() { return {{{0.f, 0.f}, {3.f, 0.2f}, 0.f}, {{-3.f, 1.f}, {0.2f, 1.f}, 0.f}, {{3.f, 1.f}, {0.2f, 1.f}, 0.f}}; }
constexpr float kCupY = 16.f;
b2Vec2 CupAt(int step) { return {8.f * std::sin(static_cast<float>(step) * kDt * 1.5f), kCupY}; }

std::vector<b2Vec2> BallStarts(int n) {
    std::vector<b2Vec2> out;
    for (int i = 0; i < n; ++i) {
        const int row = i / 50, col = i % 50;
        out.push_back({-13.5f + 0.55f * static_cast<float>(col) + (row % 2 ? 0.12f : 0.f), 34.f + 0.55f * static_cast<float>(row)});
    }
    return out;
}

bool Escaped(float x, float y) { return y < -0.5f || std::fabs(x) > 15.6f; }

std::map<std::pair<std::string, int>, std::vector<double>> g_Rounds;  // ms per step
std::map<std::pair<std::string, int>, int> g_Escaped;
std::map<std::pair<std::string, int>, double> g_MeanY;  // where the balls ended: the sides simulate alike

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// ---- the engine's side ------------------------------------------------------

struct CupCounter : Component {
    int entered = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++entered; }
};
struct HitCounter : Component {
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { hits += c.contactCount; }
};

GameObject* MakeBall(const b2Vec2& p, int layer, Transform* parent) {
    GameObject* g = GameObject::Create("Ball", parent);
    g->SetLayer(layer);
    g->transform()->SetPosition(Vector3(p.x, p.y, 0.f));
    g->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    g->AddComponent<CircleCollider2D>(kBallRadius * 2.f)->SetFriction(kFriction);
    g->AddComponent<HitCounter>();
    return g;
}

void BM_Ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::Reset();
        Time::SetFixedDeltaTime(kDt);
        for (auto [a, b] : kIgnored) Physics2D::IgnoreLayerCollision(a, b, true);
        for (const BoxShape& w : Walls()) {
            GameObject* g = GameObject::Create("Wall");
            g->SetLayer(kWallLayer);
            g->transform()->SetPositionAndRotation(Vector3(w.centre.x, w.centre.y, 0.f), Quaternion::Euler(0.f, 0.f, w.angle * Mathf::Rad2Deg));
            g->AddComponent<BoxCollider2D>(Vector2{w.half.x * 2.f, w.half.y * 2.f})->SetFriction(kFriction);
        }
        for (const BoxShape& t : Triggers()) {
            GameObject* g = GameObject::Create("CupTrigger");
            g->SetLayer(kWallLayer);
            g->transform()->SetPosition(Vector3(t.centre.x, t.centre.y, 0.f));
            g->AddComponent<BoxCollider2D>(Vector2{t.half.x * 2.f, t.half.y * 2.f})->SetIsTrigger(true);
            g->AddComponent<CupCounter>();
        }
        GameObject* cup = GameObject::Create("Cup");
        cup->SetLayer(kWallLayer);
        cup->transform()->SetPosition(Vector3(CupAt(0).x, CupAt(0).y, 0.f));
        auto* cupBody = cup->AddComponent<Rigidbody2D>();
        cupBody->SetBodyType(RigidbodyType2D::Kinematic);
        for (const BoxShape& part : CupParts()) {
            auto* box = cup->AddComponent<BoxCollider2D>(Vector2{part.half.x * 2.f, part.half.y * 2.f});
            box->SetOffset({part.centre.x, part.centre.y});
            box->SetFriction(kFriction);
        }
        GameObject* pool = GameObject::Create("Pool");
        std::vector<GameObject*> balls;
        int i = 0;
        for (const b2Vec2& p : BallStarts(n)) balls.push_back(MakeBall(p, kBallLayers[i++ % 4], nullptr));
        for (int k = 0; k < n; ++k) MakeBall({0.f, -20.f}, kBallLayers[k % 4], pool->transform())->SetActive(false);

        Engine::StepHeadless(kDt);
        const auto t0 = std::chrono::steady_clock::now();
        for (int s = 1; s <= kSteps; ++s) {
            const b2Vec2 c = CupAt(s);
            cupBody->MovePosition({c.x, c.y});
            Engine::StepHeadless(kDt);
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(secs);
        g_Rounds[{"ours", n}].push_back(secs * 1000.0 / kSteps);
        int escaped = 0;
        double sumY = 0.0;
        for (GameObject* g : balls) {
            const Vector3 p = g->transform()->position();
            escaped += Escaped(p.x, p.y);
            sumY += p.y;
        }
        g_Escaped[{"ours", n}] = escaped;
        g_MeanY[{"ours", n}] = sumY / n;
        state.PauseTiming();
        Engine::Reset();
        state.ResumeTiming();
    }
}

// ---- bare Box2D -------------------------------------------------------------

struct BareListener : b2ContactListener, b2ContactFilter {
    uint32_t masks[32];
    int entered = 0, hits = 0;
    BareListener() {
        std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu);
        for (auto [a, b] : kIgnored) {
            masks[a] &= ~(1u << b);
            masks[b] &= ~(1u << a);
        }
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return ((masks[a->GetFilterData().categoryBits & 31u] >> (b->GetFilterData().categoryBits & 31u)) & 1u) != 0;
    }
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
            ++entered;
            return;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        hits += c->GetManifold()->pointCount;
    }
};

enum class Variant { Plain, Bullets, DisabledPool };

void BM_Box2D(benchmark::State& state, Variant variant, const char* name) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BareListener listener;
        auto world = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
        world->SetContactListener(&listener);
        world->SetContactFilter(&listener);
        auto addBox = [](b2Body* body, const BoxShape& s, bool sensor, bool local) {
            b2PolygonShape box;
            if (local) box.SetAsBox(s.half.x, s.half.y, s.centre, s.angle);
            else box.SetAsBox(s.half.x, s.half.y);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = kFriction;
            fd.isSensor = sensor;
            fd.filter.categoryBits = kWallLayer;
            fd.filter.maskBits = 0xFFFF;
            body->CreateFixture(&fd);
        };
        for (const BoxShape& w : Walls()) {
            b2BodyDef bd;
            bd.position = w.centre;
            bd.angle = w.angle;
            addBox(world->CreateBody(&bd), w, false, false);
        }
        for (const BoxShape& t : Triggers()) {
            b2BodyDef bd;
            bd.position = t.centre;
            addBox(world->CreateBody(&bd), t, true, false);
        }
        b2BodyDef cd;
        cd.type = b2_kinematicBody;
        cd.position = CupAt(0);
        b2Body* cup = world->CreateBody(&cd);
        for (const BoxShape& part : CupParts()) addBox(cup, part, false, true);

        auto addBall = [&](const b2Vec2& p, int layer, bool enabled) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = p;
            bd.angularDamping = 0.05f;
            bd.allowSleep = false;
            bd.enabled = enabled;
            bd.bullet = variant == Variant::Bullets;
            b2Body* b = world->CreateBody(&bd);
            b2CircleShape c;
            c.m_radius = kBallRadius;
            b2FixtureDef fd;
            fd.shape = &c;
            fd.friction = kFriction;
            fd.density = 1.f / (b2_pi * kBallRadius * kBallRadius);
            fd.filter.categoryBits = static_cast<uint16_t>(layer);
            fd.filter.maskBits = 0xFFFF;
            b->CreateFixture(&fd);
            return b;
        };
        std::vector<b2Body*> balls;
        int i = 0;
        for (const b2Vec2& p : BallStarts(n)) balls.push_back(addBall(p, kBallLayers[i++ % 4], true));
        if (variant == Variant::DisabledPool)
            for (int k = 0; k < n; ++k) addBall({0.f, -20.f}, kBallLayers[k % 4], false);

        world->Step(kDt, 8, 3);
        const auto t0 = std::chrono::steady_clock::now();
        for (int s = 1; s <= kSteps; ++s) {
            cup->SetLinearVelocity(1.f / kDt * (CupAt(s) - cup->GetPosition()));
            world->Step(kDt, 8, 3);
            cup->SetLinearVelocity({0.f, 0.f});
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(secs);
        g_Rounds[{name, n}].push_back(secs * 1000.0 / kSteps);
        int escaped = 0;
        double sumY = 0.0;
        for (b2Body* b : balls) {
            escaped += Escaped(b->GetPosition().x, b->GetPosition().y);
            sumY += b->GetPosition().y;
        }
        g_Escaped[{name, n}] = escaped;
        g_MeanY[{name, n}] = sumY / n;
        benchmark::DoNotOptimize(listener.hits + listener.entered);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
}  // namespace

int main(int argc, char** argv) {
    for (int round = 0; round < kRounds; ++round) {
        for (int n : kCounts) {
            if (n >= 2000 && round >= 3) continue;  // three rounds of the largest scene keep the run short
            const int iters = n <= 100 ? 3 : 1;
            const std::string r = "/round:" + std::to_string(round);
            benchmark::RegisterBenchmark(("game/ours" + r).c_str(), BM_Ours)->Arg(n)->Iterations(iters)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("game/box2d" + r).c_str(), [](benchmark::State& s) { BM_Box2D(s, Variant::Plain, "box2d"); })
                ->Arg(n)->Iterations(iters)->UseManualTime()->Unit(benchmark::kMillisecond);
            // Bullets cost several times the plain step: three rounds, and not at 2000.
            if (n <= 600 && round < 3)
                benchmark::RegisterBenchmark(("game/box2d_bullets" + r).c_str(), [](benchmark::State& s) { BM_Box2D(s, Variant::Bullets, "bullets"); })
                    ->Arg(n)->Iterations(iters)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("game/box2d_disabled" + r).c_str(), [](benchmark::State& s) { BM_Box2D(s, Variant::DisabledPool, "disabled"); })
                ->Arg(n)->Iterations(iters)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    for (int n : kCounts) {
        auto get = [n](const char* which) {
            auto it = g_Rounds.find({which, n});
            return it == g_Rounds.end() ? -1.0 : Median(it->second);
        };
        const double ours = get("ours"), bare = get("box2d");
        if (ours < 0 || bare < 0) continue;  // filtered out
        std::printf("physics_game n=%d ours_ms=%.4f box2d_ms=%.4f ratio=%.3f bullets_ms=%.4f disabled_ms=%.4f escaped=%d/%d/%d "
                    "mean_y=%.3f/%.3f\n", n, ours, bare, ours / bare, get("bullets"), get("disabled"), g_Escaped[{"ours", n}],
                    g_Escaped[{"box2d", n}], g_Escaped[{"bullets", n}], g_MeanY[{"ours", n}], g_MeanY[{"box2d", n}]);
    }
    return 0;
}
