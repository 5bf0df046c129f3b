// Engine figures, each next to a bare baseline doing the same work:
//   - one frame of 2000 objects with one updating component each, against
//     2000 plain objects updated through a virtual call;
//   - 100 settings-store setter calls followed by Save, against the same
//     100 upserts and checkpoint on a bare SQLite connection.
// Compare the pairs' times (ratio), not the absolute figures.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Four Google Benchmark cases form two pairs, registered at start-up and run by the main at the
// end. Each case prepares its state before the timed loop and tears it down afterwards, so the
// figures cover just the repeated frame or batch of writes. Both sides of a pair use the same
// counts, keys and values, so a change to one loop must be made in the other too.
constexpr int kObjects = 2000;

// The per-frame work of a typical small behaviour.
struct Spinner : Component {
    float angle = 0.f;
    void Update() override { angle += 90.f * Time::deltaTime(); }
};

struct PlainSpinner {
    virtual ~PlainSpinner() = default;
    // At the baseline's fixed step of 1/60 s each call adds 90 / 60 = 1.5 to the angle.
    virtual void Update(float dt) { angle += 90.f * dt; }
    float angle = 0.f;
};

void BM_Frame2000Components(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < kObjects; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    Engine::StepHeadless();  // first frame runs the Starts
    for (auto _ : state) Engine::StepHeadless();
    state.SetItemsProcessed(state.iterations() * kObjects);
    Engine::Reset();
}
BENCHMARK(BM_Frame2000Components)->Unit(benchmark::kMicrosecond);

void BM_Frame2000Baseline(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainSpinner>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update(1.f / 60.f);
        // Nothing reads the angles, so this makes the compiler treat memory as observed and keep
        // the stores on every pass.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_Frame2000Baseline)->Unit(benchmark::kMicrosecond);

// The process id keeps concurrent runs apart. Clearing leftovers matters because a benchmark
// function may be called several times, and the baseline's CREATE TABLE fails if the table exists.
// The caller removes the directory.
std::string TempDir(const char* what) {
    auto dir = std::filesystem::temp_directory_path() / ("cupfall-bench-" + std::string(what) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_Prefs100SetsThenSave(benchmark::State& state) {
    const std::string dir = TempDir("prefs");
    PlayerPrefs::Open(dir);
    int round = 0;
    for (auto _ : state) {
        // A new round changes every value, so no pass rewrites what is already stored: key3 gets
        // 4, then 5. Each pass sets 34 ints, 33 floats and 33 strings.
        ++round;
        for (int i = 0; i < 100; ++i) {
            const std::string key = "key" + std::to_string(i);
            switch (i % 3) {
                case 0: PlayerPrefs::SetInt(key, round + i); break;
                case 1: PlayerPrefs::SetFloat(key, static_cast<float>(round) * 0.5f); break;
                default: PlayerPrefs::SetString(key, "value" + std::to_string(round)); break;
            }
        }
        PlayerPrefs::Save();
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Prefs100SetsThenSave)->Unit(benchmark::kMillisecond);

void BM_Prefs100SetsThenSaveBaseline(benchmark::State& state) {
    const std::string dir = TempDir("sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/bare.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // The first pass inserts 100 rows; later passes hit the primary key and update them.
    sqlite3_prepare_v2(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET type=?2, value=?3",
                       -1, &upsert, nullptr);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 100; ++i) {
            const std::string key = "key" + std::to_string(i);
            // SQLite refuses new bindings on a stepped statement until it is reset.
            sqlite3_reset(upsert);
            sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 2, i % 3);
            if (i % 3 == 0) sqlite3_bind_int64(upsert, 3, round + i);
            else if (i % 3 == 1) sqlite3_bind_double(upsert, 3, round * 0.5);
            else {
                std::string v = "value" + std::to_string(round);
                // The text must be copied, since v is destroyed before the step runs.
                sqlite3_bind_text(upsert, 3, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            }
            // With no BEGIN, each step commits its own transaction.
            sqlite3_step(upsert);
        }
        // FULL applies to the checkpoint alone; the next upserts run at NORMAL again.
        sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA wal_checkpoint(FULL); PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                     nullptr);
    }
    // Finalize comes first, as sqlite3_close refuses to close a connection with live statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Prefs100SetsThenSaveBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
