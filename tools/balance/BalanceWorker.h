// A worker process of cupfall --balance: plays each run it is handed with the
// built-in player, from a fresh temporary store set to the run's level.
#pragma once
#include <functional>

#include "tools/balance/BalancePlan.h"
#include "tools/balance/BalanceStats.h"

namespace BalanceWorker {
// One run with the built-in player; throws std::runtime_error when the game
// does not reach the level. `registerScenes` adds the game's scene contributors.
// `takeOffers`: the player takes every extra-ball video offered.
BalanceRun Play(const BalanceTask& task, const std::function<void()>& registerScenes, bool takeOffers = false);
// The worker's loop on its standard input (tasks) and descriptor 3 (results).
int Main(const std::function<void()>& registerScenes, bool takeOffers = false);
}  // namespace BalanceWorker
