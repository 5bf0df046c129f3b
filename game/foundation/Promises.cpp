#include "game/foundation/Promises.h"

#include "engine/core/GameObject.h"

namespace {
// Runs the routine to its end, then resolves. Parameters live in the frame.
Routine RunThenResolve(Routine routine, Promise<> done) {
    co_await std::move(routine);
    done.Resolve();
}
}  // namespace

namespace Promises {

Promise<> ThenCoroutine(const Promise<>& promise, std::function<Routine()> factory, Component* runner) {
    Ref<Component> owner(runner);
    return promise.Then(runner, [factory = std::move(factory), owner]() -> Promise<> {
        Promise<> done;
        Component* c = owner.get();
        if (!c || !c->isActiveAndEnabled()) {
            done.Reject("ThenCoroutine: the runner is missing or inactive");
            return done;
        }
        Routine routine = factory ? factory() : Routine();
        if (!routine.valid()) {
            done.Resolve();  // nothing to run
            return done;
        }
        c->StartCoroutine(RunThenResolve(std::move(routine), done));
        return done;
    });
}

}  // namespace Promises
