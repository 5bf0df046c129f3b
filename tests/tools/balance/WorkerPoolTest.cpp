// The worker processes of a balance study, with a fake player in forked
// workers: results in task order, work spread over workers, failures told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/balance/BalanceTool.h"

namespace {
// A stand-in for the built-in player: figures that follow from the seed.
BalanceRun FakePlay(const BalanceTask& t) {
    ::usleep(2000);
    // Level, run and seed are left unset here, yet the tests expect them in the results, so they
    // must be filled in outside the player.
    BalanceRun r;
    r.win = t.seed % 4 != 0;
    r.score = static_cast<long long>(t.seed % 1000);
    r.stars = static_cast<int>(t.seed % 4);
    r.balls = t.level * 100 + t.run;
    // The steps field carries the process id, which lets the parent see which worker played each
    // run.
    r.steps = static_cast<int>(::getpid());
    r.simSeconds = 0.25 * t.run;
    return r;
}

// Reads a whole file into a string; a file that cannot be opened gives an empty one, which the
// callers' checks then catch.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(WorkerPool, ResultsComeBackInTaskOrderFromSeveralWorkers) {
    const auto tasks = BalancePlan::Tasks(LevelRange{1, 4}, 6, Shard{1, 1}, 7);
    for (int jobs : {1, 4}) {
        std::vector<BalanceRun> results;
        std::string error;
        ASSERT_TRUE(WorkerPool::Run(tasks, jobs, WorkerPool::ForkWith(FakePlay), results, error)) << error;
        ASSERT_EQ(results.size(), tasks.size());
        std::set<int> pids;
        for (size_t i = 0; i < tasks.size(); ++i) {
            // Playing the task again in the parent gives the same figures, since they follow from
            // the task alone. Only steps differs, being the process id, so it is checked
            // separately.
            const BalanceRun expected = FakePlay(tasks[i]);
            EXPECT_EQ(results[i].level, tasks[i].level);
            EXPECT_EQ(results[i].run, tasks[i].run);
            EXPECT_EQ(results[i].seed, tasks[i].seed);
            EXPECT_EQ(results[i].score, expected.score);
            EXPECT_EQ(results[i].stars, expected.stars);
            EXPECT_EQ(results[i].balls, expected.balls);
            EXPECT_DOUBLE_EQ(results[i].simSeconds, expected.simSeconds);
            EXPECT_NE(results[i].steps, ::getpid()) << "played in a worker, not in the parent";
            pids.insert(results[i].steps);
        }
        // Every worker must have played at least one of the 24 tasks. The short sleep in FakePlay
        // keeps one quick worker from emptying the list before the others get a turn.
        EXPECT_EQ(static_cast<int>(pids.size()), jobs);
    }
}

TEST(WorkerPool, AFailedRunOrADeadWorkerIsOneErrorNamingTheRun) {
    const auto tasks = BalancePlan::Tasks(LevelRange{1, 3}, 4, Shard{1, 1}, 7);
    struct Case {
        const char* what;
        WorkerPool::PlayRun play;
        const char* says;
    };
    // Tasks count runs from 0 but messages count from 1, so run index 1 is told as run 2 and index
    // 0 as run 1.
    const Case cases[] = {
        {"throws", [](const BalanceTask& t) -> BalanceRun {
             if (t.level == 2 && t.run == 1) throw std::runtime_error("the level did not load");
             return FakePlay(t);
         }, "level 2 run 2 (seed"},
        {"dies", [](const BalanceTask& t) -> BalanceRun {
             // Ends the worker at once without an exception or a result, so the parent has to
             // notice the lost process and know which task it held.
             if (t.level == 3 && t.run == 0) ::_exit(9);
             return FakePlay(t);
         }, "worker died while playing level 3 run 1"},
    };
    for (const Case& c : cases) {
        std::vector<BalanceRun> results;
        std::string error;
        EXPECT_FALSE(WorkerPool::Run(tasks, 3, WorkerPool::ForkWith(c.play), results, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(BalanceTool, PrintsTheTableAndWritesCsvAndChart) {
    // A writable array is needed, because mkdtemp replaces the X characters in place with the name
    // it created.
    char dir[] = "/tmp/balance-test-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    BalanceOptions o;
    o.levels = {2, 4};
    o.runs = 5;
    o.jobs = 3;
    // Shard 2 of 2 takes run indexes 1 and 3 out of five, so levels 2 to 4 make 6 runs in all.
    o.shard = {2, 2};
    o.csv = std::string(dir) + "/study.csv";
    o.chart = std::string(dir) + "/study.png";
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(BalanceTool::Run(o, WorkerPool::ForkWith(FakePlay), out), 0);
    std::rewind(out);
    std::string printed;
    // The character is held as an int so that EOF stays distinct from every byte value.
    for (int ch; (ch = std::fgetc(out)) != EOF;) printed += static_cast<char>(ch);
    std::fclose(out);
    EXPECT_NE(printed.find("shard 2/2"), std::string::npos) << printed;
    EXPECT_NE(printed.find("6 runs on 3 workers"), std::string::npos) << printed;  // runs 2 and 4 of three levels

    const std::string csv = Slurp(o.csv);
    EXPECT_EQ(csv.rfind(BalanceStats::CsvHeader(), 0), 0u) << csv;
    // The row begins with the level, the shard and the number of runs: level 3, shard 2/2, two
    // runs.
    EXPECT_NE(csv.find("\n3,2/2,2,"), std::string::npos) << csv;
    int lines = 0;
    for (char ch : csv) lines += ch == '\n';
    // One header and three level rows, each ended by a newline.
    EXPECT_EQ(lines, 4);
    const std::string png = Slurp(o.chart);
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with a non-text byte followed by these three letters, hence the offset of
    // 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");

    // A CSV that cannot be written is told before anything is played.
    o.csv = std::string(dir) + "/missing/study.csv";
    // The missing directory is never created, so opening the CSV fails and the tool must return 1.
    EXPECT_EQ(BalanceTool::Run(o, WorkerPool::ForkWith([](const BalanceTask&) -> BalanceRun { ::_exit(3); }), std::tmpfile()), 1);
    // Both files have to go first, as rmdir removes only an empty directory.
    std::remove((std::string(dir) + "/study.csv").c_str());
    std::remove(o.chart.c_str());
    ::rmdir(dir);
}
