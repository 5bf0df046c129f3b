/*
 * Swaps the tween's completion callback for one that calls the earlier callback and then resolves
 * a promise held by copy.
 */
#include "game/foundation/Tweens.h"

namespace Tweens {

Promise<> GetPromise(Tween tween) {
    if (!tween) return Promise<>::Rejected("Tween is null");
    Promise<> done;
    std::function<void()> previous = tween.onComplete();
    tween.OnComplete([previous, done]() mutable {
        if (previous) previous();
        done.Resolve();
    });
    return done;
}

}  // namespace Tweens
