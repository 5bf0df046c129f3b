// Control of running tweens by target, and the engine system that drives them.
//
//   Tweens::Kill(transform());        // stop them where they are
//   Tweens::Kill(view, true);         // jump them to their end first (callbacks run)
//   Tweens::Complete(star);
//
// Only top-level tweens are found by target: a tween inside a sequence goes
// with its sequence (give the sequence a target to kill it by target).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

class Object;

namespace Tweens {
// Kills every tween filed under `target`; with `complete`, each jumps to its
// end first. Returns how many were killed.
int Kill(const Object* target, bool complete = false);
// Completes every tween filed under `target` (infinite ones are left alone).
// Returns how many completed.
int Complete(const Object* target);
void KillAll(bool complete = false);
bool IsTweening(const Object* target);
// Tweens running now (top level, not yet complete or killed).
int ActiveCount();
}  // namespace Tweens

// Drives every top-level tween once a frame, after Update; an engine reset
// drops them all without calling them. Registered on first use.
class TweenSystem final : public EngineSystem {
public:
    static TweenSystem& Get();

    void Add(std::shared_ptr<TweenCore> core);
    void OnUpdate() override;
    void OnReset() override;

    const std::vector<std::shared_ptr<TweenCore>>& tweens() const { return m_Tweens; }

private:
    TweenSystem() = default;
    void Sweep();

    std::vector<std::shared_ptr<TweenCore>> m_Tweens;
    int m_UpdateDepth = 0;
};
