/*
 * Holds the top-level tweens, advances them once per update and finds them by target. Killing a
 * tween just marks its core; the entry stays in the list until the Sweep at the end of OnUpdate,
 * so code that reads the list has to test killed, complete and nested. Callbacks may add or kill
 * tweens at any point, which is why the loops that run them use an index or a copy.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"

TweenSystem& TweenSystem::Get() {
    static TweenSystem* system = [] {
        static TweenSystem s;
        Engine::AddSystem(&s);
        return &s;
    }();
    return *system;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> core) { m_Tweens.push_back(std::move(core)); }

void TweenSystem::OnUpdate() {
    ++m_UpdateDepth;
    const int frame = Time::frameCount();
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t n = m_Tweens.size();
    // The second bound matters when a callback resets the system: OnReset empties the list, and n
    // would then run past its end.
    for (size_t i = 0; i < n && i < m_Tweens.size(); ++i) {
        std::shared_ptr<TweenCore> core = m_Tweens[i];  // a callback may reset the system
        if (core->killed || core->complete || core->nested) continue;
        if (!core->LifeOk()) { core->Drop(); continue; }
        if (core->paused || core->createdFrame == frame) continue;
        const float dt = core->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        core->Goto(core->position + dt);
        // Goto leaves a finished tween complete but not killed; this makes onKill follow
        // onComplete.
        if (core->complete && !core->killed) core->Kill(true);
    }
    --m_UpdateDepth;
    Sweep();
}

void TweenSystem::Sweep() {
    // Inside a nested update the outer loop still holds an index into the list, so entries must
    // not move yet.
    if (m_UpdateDepth > 0) return;
    std::vector<std::shared_ptr<TweenCore>> gone;
    auto keep = std::stable_partition(m_Tweens.begin(), m_Tweens.end(), [](const std::shared_ptr<TweenCore>& c) {
        return !(c->killed || c->complete || c->nested);
    });
    // A nested tween leaves this list but keeps its callbacks, since its sequence goes on driving
    // it.
    for (auto it = keep; it != m_Tweens.end(); ++it)
        if (!(*it)->nested) gone.push_back(std::move(*it));
    m_Tweens.erase(keep, m_Tweens.end());
    // Freed last: a callback's captures may start new tweens as they go.
    for (auto& c : gone) c->Release();
}

void TweenSystem::OnReset() {
    auto all = std::move(m_Tweens);
    m_Tweens.clear();
    for (auto& c : all) {
        c->Drop();
        c->Release();
    }
}

namespace Tweens {

namespace {
// A copy of the running tweens: callbacks may add or kill tweens meanwhile.
std::vector<std::shared_ptr<TweenCore>> Running(const Object* target) {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (auto& c : TweenSystem::Get().tweens()) {
        if (c->killed || c->complete || c->nested || c->target != target) continue;
        if (!c->LifeOk()) { c->Drop(); continue; }
        out.push_back(c);
    }
    return out;
}
}  // namespace

int Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (auto& c : Running(target)) {
        if (c->killed) continue;
        // Does nothing for an infinite tween, which is then killed where it stands and still
        // counted.
        if (complete) c->CompleteNow();
        c->Kill(true);
        ++n;
    }
    return n;
}

int Complete(const Object* target) {
    if (!target) return 0;
    int n = 0;
    for (auto& c : Running(target)) {
        if (c->killed || c->IsInfinite()) continue;
        c->CompleteNow();
        // Stays false when a callback kills the tween before its end; such a tween is not counted.
        if (c->complete) {
            c->Kill(true);
            ++n;
        }
    }
    return n;
}

void KillAll(bool complete) {
    // A copy of the list, so tweens added by the callbacks below are not killed with the rest.
    auto all = TweenSystem::Get().tweens();
    for (auto& c : all) {
        if (c->killed || c->complete || c->nested) continue;
        if (!c->LifeOk()) { c->Drop(); continue; }
        if (complete) c->CompleteNow();
        c->Kill(true);
    }
}

bool IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& c : TweenSystem::Get().tweens())
        if (!c->killed && !c->complete && !c->nested && c->target == target && c->LifeOk()) return true;
    return false;
}

int ActiveCount() {
    // Paused tweens and those still waiting out their delay count too.
    int n = 0;
    for (auto& c : TweenSystem::Get().tweens())
        if (!c->killed && !c->complete && !c->nested && c->LifeOk()) ++n;
    return n;
}

}  // namespace Tweens
