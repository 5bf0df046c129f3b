// The state and timeline of one running tween, shared by the Tween handle,
// the sequences that nest it and the tween system that drives it. Game code
// uses Tween, Sequence and Tweens; this header is for the package itself and
// for engine modules that add new kinds of tweens (subclass, then wrap the
// core in a Tween with Tweens::Start).
//
// Timeline of a tween: `delay` seconds of waiting, then `loops` cycles of
// `duration` seconds each (-1 = for ever). The start values are taken when
// the delay is over ("startup"), so a move that waits picks up where its
// object is by then.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

enum class LoopType {
    Restart,  // every cycle plays from the start again
    Yoyo,     // every other cycle plays backwards
};

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // -1 = infinite
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;  // real time instead of game time
    bool paused = false;

    // What the tween works on (kill/complete by target) and what bounds its
    // life: once the target or any link is destroyed the tween is dropped
    // without calling anything.
    const Object* target = nullptr;
    std::shared_ptr<LifeToken> targetLife;
    std::vector<std::shared_ptr<LifeToken>> links;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    double position = 0.0;  // seconds on the tween's own timeline, delay included
    int completedLoops = 0;
    bool started = false;   // startup done
    bool complete = false;  // every loop played
    bool killed = false;    // killed, dropped or completed and removed
    bool nested = false;    // driven by a sequence, not by the tween system
    int createdFrame = 0;   // a tween does not advance in the frame it was made

    // The target and links are alive (and, for a sequence, every nested target).
    virtual bool LifeOk() const;
    bool IsInfinite() const { return loops < 0; }
    // Delay plus every loop (one loop for infinite tweens inside sequences).
    float TotalDuration(bool clampInfinite) const;

    // Moves forward to `pos` on the timeline: startup, values, callbacks.
    void Goto(double pos);
    // Moves backwards to `pos` (a rewinding sequence): values only, no callbacks.
    void Rewind(double pos);
    // Jumps to the end (startup first if needed) and fires the callbacks on
    // the way; nothing for infinite loops.
    void CompleteNow();
    // Stops it; OnKill runs when asked and the tween's objects are alive.
    void Kill(bool callOnKill);
    // Drops it without calling anything (a target died, an engine reset).
    void Drop();
    // Frees the callbacks and what they hold (done by the system once removed).
    virtual void Release();

protected:
    // Takes the start values (called once, when the delay is over).
    virtual void OnStartup() {}
    // Sets the values for eased progress `t`: 0 = start, 1 = end (may overshoot).
    virtual void Apply(float t) = 0;
    // Restart loops: a new cycle begins (sequences rewind their children).
    virtual void OnCycleRestart() {}

    // Calls a callback on a copy, so it may replace or clear itself; false
    // when the tween was killed or dropped meanwhile.
    bool Fire(const std::function<void()>& fn);

private:
    bool Startup();
    // Values of cycle `cycle` at `time` seconds into it; false when dropped.
    bool ApplyCycle(int cycle, double time);
};

// Linear interpolation that keeps the overshoot of back and elastic curves.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A tween from a getter's value at startup to a fixed end value, through a setter.
template <class V>
class ValueTweenCore : public TweenCore {
public:
    ValueTweenCore(std::function<V()> get, std::function<void(const V&)> set, V to)
        : m_Get(std::move(get)), m_Set(std::move(set)), m_To(to) {}
    void Release() override {
        TweenCore::Release();
        m_Get = nullptr;
        m_Set = nullptr;
    }

protected:
    void OnStartup() override { if (m_Get) m_From = m_Get(); }
    void Apply(float t) override { if (m_Set) m_Set(TweenLerp(m_From, m_To, t)); }

private:
    std::function<V()> m_Get;
    std::function<void(const V&)> m_Set;
    V m_From{};
    V m_To;
};
