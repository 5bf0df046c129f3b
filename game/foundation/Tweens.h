// A bridge from a running tween to a promise:
//
//   Tweens::GetPromise(Tween::Scale(card, 1.f, 0.3f)).Then(this, [this] { Flip(); });
//
// (Extends the engine's Tweens namespace of engine/tween/Tweens.h.)
#pragma once
#include "engine/promise/Promise.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Tweens {
// Resolves when the tween completes; the tween's own completion callback
// still runs first. Rejected with "Tween is null" for no tween. A tween that
// is killed or dropped never resolves its promise.
Promise<> GetPromise(Tween tween);
}  // namespace Tweens
