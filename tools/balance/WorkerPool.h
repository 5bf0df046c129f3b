// Spreads a balance study's runs over worker processes. Each worker reads
// tasks on one pipe ("T <task> <level> <run> <seed>" lines) and answers each
// with a result line on another; the pool hands the next task to whichever
// worker answers first, so slow levels do not leave workers idle.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/balance/BalancePlan.h"
#include "tools/balance/BalanceStats.h"

namespace WorkerPool {
// Plays one run in a worker. Throws std::exception when the run cannot be played.
using PlayRun = std::function<BalanceRun(const BalanceTask&)>;

// Starts one worker that reads tasks from `taskFd` and writes results to
// `resultFd` (both are closed in the caller afterwards); false with `error`.
using Launch = std::function<bool(int taskFd, int resultFd, pid_t& pid, std::string& error)>;

// Plays every task on `jobs` workers; the results come back in task order.
// False with one error line when a worker cannot start, fails a run or dies;
// the other workers are then stopped.
bool Run(const std::vector<BalanceTask>& tasks, int jobs, const Launch& launch, std::vector<BalanceRun>& results,
         std::string& error);

// A worker's loop: plays each task read from `taskFd` until the pipe closes.
// Returns the process exit code.
int WorkerMain(int taskFd, int resultFd, const PlayRun& play);

// Launches the running program itself (/proc/self/exe) with `args`, the task
// pipe on its standard input and the result pipe on descriptor 3.
Launch SpawnSelf(std::vector<std::string> args);
// Forks this process; the child runs WorkerMain with `play` (for tests and
// for programs that are safe to fork).
Launch ForkWith(PlayRun play);
}  // namespace WorkerPool
