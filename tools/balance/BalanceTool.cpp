/*
 * Carries a balance study from options to reports. Run plans the tasks, lets WorkerPool play them
 * through the given launch function, adds the results up per level and writes the table, then the
 * CSV and the chart if they were asked for. Each failure prints one error and returns 1, and steps
 * already done keep their output.
 */
#include "tools/balance/BalanceTool.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "tools/balance/BalanceChart.h"

namespace BalanceTool {

int JobCount(int jobs) {
    if (jobs > 0) return jobs;
    // sysconf gives -1 when it cannot tell, which falls back to one worker.
    long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? static_cast<int>(cores) : 1;
}

int Run(const BalanceOptions& o, const WorkerPool::Launch& launch, std::FILE* out) {
    auto failWith = [](const std::string& e) {
        Debug::PrintError(e);
        return 1;
    };
    // Open the CSV first so a wrong path is told before the study, not after.
    std::ofstream csv;
    if (!o.csv.empty()) {
        csv.open(o.csv, std::ios::out | std::ios::trunc);
        if (!csv) return failWith("--csv: cannot write " + o.csv);
    }
    const std::vector<BalanceTask> tasks = BalancePlan::Tasks(o.levels, o.runs, o.shard, o.baseSeed);
    // Happens when the share number exceeds the run count: share 3/4 of two runs takes nothing.
    if (tasks.empty()) return failWith("--shard " + o.shard.ToString() + " takes none of the " + std::to_string(o.runs) + " runs");
    const int jobs = JobCount(o.jobs);

    const auto start = std::chrono::steady_clock::now();
    std::vector<BalanceRun> results;
    std::string error;
    if (!WorkerPool::Run(tasks, jobs, launch, results, error)) return failWith(error);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::vector<LevelStats> levels = BalanceStats::PerLevel(results);
    std::string head = "balance: levels " + std::to_string(o.levels.first) + "-" + std::to_string(o.levels.last) + ", " +
                       std::to_string(o.runs) + " runs each";
    if (o.shard.count > 1) head += ", shard " + o.shard.ToString();
    if (o.takeOffers) head += ", every extra-ball video taken";
    std::fprintf(out, "%s\n%s", head.c_str(), BalanceStats::Table(levels).c_str());
    // No more workers than tasks are reported, however many jobs were allowed.
    std::fprintf(out, "%zu runs on %d workers in %.1f s wall (%.2f runs/s)\n", tasks.size(), std::min<int>(jobs, static_cast<int>(tasks.size())),
                 wall, wall > 0 ? static_cast<double>(tasks.size()) / wall : 0.0);
    std::fflush(out);

    if (csv.is_open()) {
        csv << BalanceStats::CsvHeader() << BalanceStats::CsvRows(levels, o.shard.ToString());
        // Closing flushes the buffered rows, so a write that fails late, as on a full disk, shows
        // in the stream state tested next.
        csv.close();
        if (!csv) return failWith("--csv: cannot write " + o.csv);
    }
    if (!o.chart.empty() && !BalanceChart::Write(levels, head, o.chart, error)) return failWith(error);
    return 0;
}

}  // namespace BalanceTool
