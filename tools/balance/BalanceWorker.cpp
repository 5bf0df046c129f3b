/*
 * Turns each task of a balance study into one played level. Main runs the pool's worker loop, and
 * for every task that loop calls Play, which starts a new runner, plays the level and copies the
 * outcome into a BalanceRun.
 */
#include "tools/balance/BalanceWorker.h"

#include <stdexcept>

#include "tools/autoplay/AutoplayRunner.h"
#include "tools/balance/WorkerPool.h"

namespace BalanceWorker {

BalanceRun Play(const BalanceTask& task, const std::function<void()>& registerScenes, bool takeOffers) {
    AutoplayOptions o;
    o.takeOffers = takeOffers;
    o.seed = task.seed;
    o.level = task.level;  // the runner's own temporary store, never the player's save
    o.registerScenes = registerScenes;
    AutoplayRunner runner(o);
    std::string error;
    // The exception is how a failure reaches the parent: WorkerMain catches it and sends its text
    // as an E line, so an empty error is replaced by a readable one.
    if (!runner.Start(error)) throw std::runtime_error(error.empty() ? "the game did not reach the level's menu" : error);
    const LevelRunResult r = runner.PlayLevel();
    BalanceRun out;
    out.level = task.level;
    out.run = task.run;
    out.seed = task.seed;
    out.win = r.win;
    out.score = r.score;
    out.stars = r.stars;
    out.balls = r.balls;
    out.steps = r.steps;
    out.reduced = r.reduced;
    out.frames = r.frames;
    out.simSeconds = r.sim_seconds;
    out.fever = r.fever;
    return out;
}

int Main(const std::function<void()>& registerScenes, bool takeOffers) {
    return WorkerPool::WorkerMain(0, 3, [&](const BalanceTask& t) { return Play(t, registerScenes, takeOffers); });
}

}  // namespace BalanceWorker
