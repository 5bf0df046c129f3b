// Tweens: values that move from where they are to a target over time.
//
//   Tween::Move(transform(), {0, 4, 0}, 0.5f)
//       .SetEase(Ease::OutBack)
//       .SetDelay(0.1f)
//       .SetLink(this)                      // dropped if this component dies
//       .OnComplete([this] { m_Arrived = true; });
//
//   Tween::Scale(star, 1.5f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
//   Tween::Fade(image, 0.f, 0.3f);          // anything with a colour (see ColorTweenable)
//   Tween::Value(0.f, 1.f, 2.f, [this](float v) { m_Coef = v; });
//   Tween::Interval(1.5f).SetUpdate(true).OnComplete(...);  // a wait in real time
//   Tweens::Kill(transform());              // stop every tween on a target
//
// A tween starts on the next frame and runs in game time (SetUpdate(true):
// real time, unaffected by the time scale). Its start values are taken when
// its delay is over. The default ease is OutQuad.
//
// Lifetimes: a tween keeps its target through the target's life token; once
// the target (or any object given to SetLink) is destroyed, the tween is
// dropped without calling anything. Callbacks that touch other objects must
// SetLink those objects (usually `this`), or they may outlive them.
//
// The factory functions return a handle; the tween runs whether the handle
// is kept or not. An empty handle (Tween{}) ignores every call.
#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

class Transform;

// Anything with a colour can be faded: a public `color` field (UI graphics,
// renderers), `animatedColor()`/`SetAnimatedColor()` (the render module's
// colour targets) or `color()`/`SetColor()` (materials).
template <class T>
concept ColorTweenable =
    requires(T& t, const Color& c) {
        { t.animatedColor() } -> std::convertible_to<Color>;
        t.SetAnimatedColor(c);
    } ||
    requires(T& t, const Color& c) {
        { t.color() } -> std::convertible_to<Color>;
        t.SetColor(c);
    } ||
    requires(T& t) {
        { t.color } -> std::convertible_to<Color>;
        t.color = Color();
    };

namespace tween_detail {
template <ColorTweenable T>
Color GetColor(T* t) {
    if constexpr (requires { t->animatedColor(); }) return t->animatedColor();
    else if constexpr (requires { t->color(); }) return t->color();
    else return t->color;
}
template <ColorTweenable T>
void SetColor(T* t, const Color& c) {
    if constexpr (requires { t->SetAnimatedColor(c); }) t->SetAnimatedColor(c);
    else if constexpr (requires { t->SetColor(c); }) t->SetColor(c);
    else t->color = c;
}
}  // namespace tween_detail

enum class RotateMode {
    Fast,           // the shortest way on each axis (never more than 180 degrees)
    FastBeyond360,  // the end angles as written: 360 on z turns a full turn
};

enum class PathType {
    Linear,      // straight lines between the waypoints
    CatmullRom,  // a smooth curve through the waypoints
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : m_Core(std::move(core)) {}

    // ---- Transforms (the transform is the target) ----
    static Tween Move(Transform* t, const Vector3& to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    // World or local euler angles, in degrees.
    static Tween Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
    // Shakes the local scale by `punch` and comes back to where it was:
    // `vibrato` oscillations per second, `elasticity` 0..1 how far it swings
    // back past the start (0 = never, 1 = as far as forward). Ease Linear.
    static Tween PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
    static Tween PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
    // Through `waypoints` (world or local positions) from where the object is,
    // at an even speed. `resolution`: samples per segment of a curved path.
    static Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                      int resolution = 10);
    static Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                           int resolution = 10);

    // ---- Colours (the colour holder is the target when it is an engine object;
    //      link a material's owner with SetLink) ----
    template <ColorTweenable T>
    static Tween ColorTo(T* target, const Color& to, float duration) {
        if (!target) return {};
        Tween tw = ColorTo([target] { return tween_detail::GetColor(target); },
                           [target](const Color& c) { tween_detail::SetColor(target, c); }, to, duration);
        if constexpr (std::is_base_of_v<Object, T>) tw.SetTarget(target);
        return tw;
    }
    // Only the alpha moves; the other channels stay as they are at each step.
    template <ColorTweenable T>
    static Tween Fade(T* target, float alpha, float duration) {
        if (!target) return {};
        Tween tw = Fade([target] { return tween_detail::GetColor(target); },
                        [target](const Color& c) { tween_detail::SetColor(target, c); }, alpha, duration);
        if constexpr (std::is_base_of_v<Object, T>) tw.SetTarget(target);
        return tw;
    }
    static Tween ColorTo(std::function<Color()> get, std::function<void(const Color&)> set, const Color& to, float duration);
    static Tween Fade(std::function<Color()> get, std::function<void(const Color&)> set, float alpha, float duration);

    // ---- Any value (float, Vector2, Vector3, Color) ----
    // From the getter's value at startup to `to`, through the setter.
    template <class V, class G, class S>
    static Tween To(G&& get, S&& set, const V& to, float duration) {
        auto core = std::make_shared<ValueTweenCore<V>>(std::function<V()>(std::forward<G>(get)),
                                                        std::function<void(const V&)>(std::forward<S>(set)), to);
        core->duration = duration;
        return Start(std::move(core));
    }
    // From `from` to `to`, handing each value to `onValue`.
    template <class V, class F>
    static Tween Value(const V& from, const V& to, float duration, F&& onValue) {
        std::function<void(V)> fn(std::forward<F>(onValue));
        return To([from] { return from; }, [fn](const V& v) { if (fn) fn(v); }, to, duration);
    }

    // A tween that only waits: chain OnComplete, or put it in a sequence.
    static Tween Interval(float seconds);

    // Hands a new core to the tween system (for engine modules with their own kinds).
    static Tween Start(std::shared_ptr<TweenCore> core);

    // ---- Settings (chainable; call them before the tween starts) ----
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Total number of cycles: 1 plays once, 2 plays twice, -1 for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, unaffected by the time scale; false (default): game time.
    Tween& SetUpdate(bool unscaledTime);
    // The object this tween is filed under for Tweens::Kill/Complete; its
    // death drops the tween.
    Tween& SetTarget(const Object* target);
    // Another object whose death drops the tween (the owner of the callbacks).
    Tween& SetLink(const Object* owner);

    // ---- Callbacks (one of each; a new one replaces the old) ----
    Tween& OnStart(std::function<void()> fn);         // when the delay is over
    Tween& OnUpdate(std::function<void()> fn);        // after every step
    Tween& OnStepComplete(std::function<void()> fn);  // after every cycle
    Tween& OnComplete(std::function<void()> fn);      // after the last cycle
    Tween& OnKill(std::function<void()> fn);          // killed, or removed after completing
    const std::function<void()>& onComplete() const;

    // ---- Control ----
    // Stops it where it is (complete = true: jumps to the end first, with callbacks).
    void Kill(bool complete = false);
    // Jumps to the end, firing the callbacks; nothing for infinite loops.
    void Complete();
    void Pause();
    void Play();

    // ---- State ----
    explicit operator bool() const { return m_Core != nullptr; }
    bool IsActive() const;    // not yet complete, killed or dropped
    bool IsPlaying() const;   // active and not paused
    bool IsComplete() const;  // every cycle played
    float Duration(bool includeLoops = true) const;
    const Object* target() const;
    TweenCore* core() const { return m_Core.get(); }
    const std::shared_ptr<TweenCore>& shared() const { return m_Core; }

protected:
    std::shared_ptr<TweenCore> m_Core;
};
