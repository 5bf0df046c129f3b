/*
 * Turns a tween interval into a promise that resolves when the interval completes.
 */
#include "game/foundation/PromiseTools.h"

#include "engine/tween/Tween.h"

namespace PromiseTools {

Promise<> Duration(float seconds, bool scaledTime) {
    Promise<> done;
    if (seconds <= 0.f) {
        done.Resolve();
        return done;
    }
    // SetUpdate's flag asks for real time, hence the negation.
    Tween::Interval(seconds).SetUpdate(!scaledTime).OnComplete([done]() mutable { done.Resolve(); });
    return done;
}

}  // namespace PromiseTools
