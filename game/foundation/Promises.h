// Steps for promise chains: a wait after a promise, and a timed sequence run
// after a promise.
//
//   Show(true)
//       .Then(this, [this] { return Promises::Duration(m_Shown, hideDelay); })
//   Promises::Duration(Show(true), 0.5f).Then(...);
//   Promises::ThenCoroutine(load, [this] { return FillBars(); }, this).Then(...);
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/promise/Promise.h"
#include "game/foundation/PromiseTools.h"

namespace Promises {

// `promise` itself when `seconds` is 0 or less; otherwise a promise that
// resolves `seconds` after it (game time when `scaledTime`, else real time),
// with its value. A rejection passes straight through.
template <class T>
Promise<T> Duration(const Promise<T>& promise, float seconds, bool scaledTime = true) {
    if (seconds <= 0.f) return promise;
    if constexpr (std::is_void_v<T>) {
        return promise.Then([seconds, scaledTime] { return PromiseTools::Duration(seconds, scaledTime); });
    } else {
        return promise.Then([seconds, scaledTime](const T& v) {
            return PromiseTools::Duration(seconds, scaledTime).Then([v] { return v; });
        });
    }
}

// Once `promise` resolves, gets a routine from `factory`, runs it on
// `runner` and resolves when the routine ends. Dropped (never resolved) when
// the runner is destroyed first or stops the routine; rejected when the
// runner is missing or inactive, so the routine cannot start.
Promise<> ThenCoroutine(const Promise<>& promise, std::function<Routine()> factory, Component* runner);

}  // namespace Promises
