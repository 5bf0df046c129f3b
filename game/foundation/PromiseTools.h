// Waits that resolve a promise.
//
//   PromiseTools::Duration(0.5f).Then(this, [this] { ShowCards(); });
//   PromiseTools::Duration(3.f, false)   // 3 s of real time, whatever the time scale
#pragma once
#include "engine/promise/Promise.h"

namespace PromiseTools {
// Resolves `seconds` from now, in game time (`scaledTime`) or real time;
// resolved at once when `seconds` is 0 or less. The wait is a tween interval,
// so an engine reset drops it (the promise then stays pending).
Promise<> Duration(float seconds, bool scaledTime = true);
}  // namespace PromiseTools
