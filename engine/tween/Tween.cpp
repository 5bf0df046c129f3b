/*
 * Builds the concrete kinds of tween and implements the handle that sets them up and controls
 * them. A factory turns its object into a getter and a setter, and Make wraps these in a core,
 * sets its length, registers it through Tween::Start and files it under the target. The cores
 * touch the object late: OnStartup reads the start value, and Apply then writes the value for
 * progress t. Handles share their core, so a setting made through one copy holds for the others. A
 * null transform or a missing accessor gives an empty handle, on which settings and controls do
 * nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

// Euler angles from the start to the end, the short way or as written.
class RotateCore final : public TweenCore {
public:
    RotateCore(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 to, RotateMode mode)
        : m_Get(std::move(get)), m_Set(std::move(set)), m_To(to), m_Mode(mode) {}
    // Dropping the accessors frees whatever they captured, even while a handle still keeps the
    // core alive.
    void Release() override { TweenCore::Release(); m_Get = nullptr; m_Set = nullptr; }

protected:
    void OnStartup() override {
        m_From = m_Get();
        m_Delta = m_To - m_From;
        // Fast may end on an equivalent angle instead of the number in m_To: from 350 to 10 it
        // adds 20 and finishes at 370.
        if (m_Mode == RotateMode::Fast) {
            auto shortest = [](float d) {
                // fmod keeps the sign and leaves d strictly between -360 and 360, so one
                // correction by a full turn is enough: -340 becomes 20, and 450 becomes 90.
                // Exactly 180 or -180 stays as it is and keeps its direction.
                d = std::fmod(d, 360.f);
                if (d > 180.f) d -= 360.f;
                if (d < -180.f) d += 360.f;
                return d;
            };
            m_Delta = {shortest(m_Delta.x), shortest(m_Delta.y), shortest(m_Delta.z)};
        }
    }
    // t is not clamped, so an ease that overshoots carries the rotation past its end and back.
    void Apply(float t) override { m_Set(m_From + m_Delta * t); }

private:
    std::function<Vector3()> m_Get;
    std::function<void(const Vector3&)> m_Set;
    Vector3 m_To, m_From, m_Delta;
    RotateMode m_Mode;
};

// Only the alpha of a colour; the other channels are read at each step.
class FadeCore final : public TweenCore {
public:
    FadeCore(std::function<Color()> get, std::function<void(const Color&)> set, float to)
        : m_Get(std::move(get)), m_Set(std::move(set)), m_To(to) {}
    void Release() override { TweenCore::Release(); m_Get = nullptr; m_Set = nullptr; }

protected:
    void OnStartup() override { m_From = m_Get().a; }
    void Apply(float t) override {
        // A fresh read keeps changes that other code or another tween makes to red, green and blue
        // during the fade.
        Color c = m_Get();
        c.a = TweenLerp(m_From, m_To, t);
        m_Set(c);
    }

private:
    std::function<Color()> m_Get;
    std::function<void(const Color&)> m_Set;
    float m_To, m_From = 1.f;
};

// An offset that swings out, back past the start and out again with a
// decaying strength, then settles exactly where it began.
class PunchCore final : public TweenCore {
public:
    PunchCore(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 punch, int vibrato,
              float elasticity)
        : m_Get(std::move(get)), m_Set(std::move(set)), m_Punch(punch), m_Vibrato(vibrato),
          m_Elasticity(Mathf::Clamp01(elasticity)) {}
    void Release() override { TweenCore::Release(); m_Get = nullptr; m_Set = nullptr; }

protected:
    void OnStartup() override {
        m_Start = m_Get();
        // Worked out here because Make sets the duration after the constructor has run. A vibrato
        // of 10 over 0.5 seconds gives 5 swings; the minimum of 2 leaves room for one swing out
        // and one back to rest.
        m_Swings = std::max(2, static_cast<int>(static_cast<float>(m_Vibrato) * duration));
    }
    // The clamp keeps the swing index in Curve from going negative and holds the object at rest
    // once t reaches 1.
    void Apply(float t) override { m_Set(m_Start + m_Punch * Curve(Mathf::Clamp01(t))); }

private:
    // Where swing i ends, as a fraction of the punch: first the full punch,
    // then alternately back (scaled by the elasticity) and out, weaker each
    // time; the last swing ends at rest.
    float SwingEnd(int i) const {
        // With 5 swings and elasticity 1 the ends are 1, -0.8, 0.6, -0.4 and 0. Elasticity 0.5
        // halves just the backward ones, to -0.4 and -0.2.
        if (i >= m_Swings - 1) return 0.f;
        if (i == 0) return 1.f;
        float strength = 1.f - static_cast<float>(i) / static_cast<float>(m_Swings);
        return (i % 2 == 1) ? -strength * m_Elasticity : strength;
    }
    // Splits t into a swing index and the progress u inside it, then blends from the previous
    // swing's end to this one's. With 5 swings, t = 0.5 gives f = 2.5, so swing 2 is half done
    // between -0.8 and 0.6, which is -0.1 at elasticity 1.
    float Curve(float t) const {
        float f = t * static_cast<float>(m_Swings);
        // At t = 1, f equals m_Swings; the cap stays on the last swing with u = 1, so the curve
        // ends on its rest value.
        int i = std::min(m_Swings - 1, static_cast<int>(f));
        float u = f - static_cast<float>(i);
        // Starting where the previous swing ended keeps the offset free of jumps.
        float from = i == 0 ? 0.f : SwingEnd(i - 1);
        // The first swing leaves fast; the others turn smoothly at their ends.
        float k = i == 0 ? EaseEvaluate(Ease::OutQuad, u) : EaseEvaluate(Ease::InOutSine, u);
        return from + (SwingEnd(i) - from) * k;
    }

    std::function<Vector3()> m_Get;
    std::function<void(const Vector3&)> m_Set;
    Vector3 m_Punch, m_Start;
    int m_Vibrato;
    float m_Elasticity;
    int m_Swings = 2;
};

// Along a polyline from the start through the waypoints, at an even speed.
class PathCore final : public TweenCore {
public:
    PathCore(std::function<Vector3()> get, std::function<void(const Vector3&)> set, std::vector<Vector3> waypoints,
             PathType type, int resolution)
        : m_Get(std::move(get)), m_Set(std::move(set)), m_Waypoints(std::move(waypoints)), m_Type(type),
          m_Resolution(std::max(1, resolution)) {}
    void Release() override { TweenCore::Release(); m_Get = nullptr; m_Set = nullptr; }

protected:
    // Turns the waypoints into the polyline m_Points and its running lengths, which Apply then
    // searches.
    void OnStartup() override {
        std::vector<Vector3> pts;
        pts.reserve(m_Waypoints.size() + 1);
        // The current position is the first point, so the list is never empty, even without
        // waypoints.
        pts.push_back(m_Get());
        for (auto& w : m_Waypoints) pts.push_back(w);
        m_Points.clear();
        // With only two points there is nothing to curve around, so they stay a straight line.
        if (m_Type == PathType::CatmullRom && pts.size() > 2) {
            const size_t n = pts.size();
            // The curve needs a neighbour on both sides of each segment. Past either end one is
            // made by mirroring: points at 0 and 3 give -3 before the start. The index is signed
            // because the first segment asks for -1.
            auto at = [&](long i) -> Vector3 {
                if (i < 0) return pts[0] * 2.f - pts[1];
                if (i >= static_cast<long>(n)) return pts[n - 1] * 2.f - pts[n - 2];
                return pts[static_cast<size_t>(i)];
            };
            for (size_t s = 0; s + 1 < n; ++s) {
                long i = static_cast<long>(s);
                Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
                // Samples u from 0 up to but not including 1, since a segment's end is the next
                // one's first sample. Four points at resolution 10 give 30 samples, and the last
                // point is added after the loop.
                for (int k = 0; k < m_Resolution; ++k) {
                    float u = static_cast<float>(k) / static_cast<float>(m_Resolution);
                    // Catmull-Rom cubic: u = 0 gives p1 and u = 1 would give p2, so the curve
                    // passes through the waypoints themselves.
                    float u2 = u * u, u3 = u2 * u;
                    m_Points.push_back((p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
                                        (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) * 0.5f);
                }
            }
            m_Points.push_back(pts[n - 1]);
        } else {
            m_Points = std::move(pts);
        }
        // m_Lengths[i] is the distance along the line from the start to m_Points[i]. It has one
        // entry per point and never decreases, as the binary search in Apply requires.
        m_Lengths.assign(m_Points.size(), 0.f);
        for (size_t i = 1; i < m_Points.size(); ++i)
            m_Lengths[i] = m_Lengths[i - 1] + Vector3::Distance(m_Points[i - 1], m_Points[i]);
    }
    // Progress is measured in distance, not in points, so long and short segments are crossed at
    // the same speed.
    void Apply(float t) override {
        if (m_Points.empty()) return;
        float total = m_Lengths.back();
        // A single point, or points that all coincide, leave no distance to divide up.
        if (total <= 0.f) { m_Set(m_Points.back()); return; }
        // The clamp holds the object at the ends of the path when an ease overshoots.
        float s = Mathf::Clamp01(t) * total;
        // Finds the first point at or beyond s; the position lies between it and the one before.
        // With lengths 0, 3 and 7, s = 5 finds index 2 and gives u = (5 - 3) / 4 = 0.5.
        auto it = std::lower_bound(m_Lengths.begin(), m_Lengths.end(), s);
        size_t i = static_cast<size_t>(it - m_Lengths.begin());
        if (i == 0) { m_Set(m_Points.front()); return; }
        if (i >= m_Points.size()) { m_Set(m_Points.back()); return; }
        float seg = m_Lengths[i] - m_Lengths[i - 1];
        float u = seg > 0.f ? (s - m_Lengths[i - 1]) / seg : 1.f;
        m_Set(TweenLerp(m_Points[i - 1], m_Points[i], u));
    }

private:
    std::function<Vector3()> m_Get;
    std::function<void(const Vector3&)> m_Set;
    std::vector<Vector3> m_Waypoints;
    PathType m_Type;
    // At least 1, because OnStartup divides by it.
    int m_Resolution;
    std::vector<Vector3> m_Points;
    std::vector<float> m_Lengths;
};

// Writes no value; its duration and callbacks are what make it useful as a wait.
class IntervalCore final : public TweenCore {
protected:
    void Apply(float) override {}
};

template <class Core, class... A>
Tween Make(const Object* target, float duration, A&&... args) {
    auto core = std::make_shared<Core>(std::forward<A>(args)...);
    // A negative duration counts as zero.
    core->duration = duration < 0.f ? 0.f : duration;
    Tween tw = Tween::Start(std::move(core));
    // Colour tweens built from bare accessors and intervals come without a target.
    if (target) tw.SetTarget(target);
    return tw;
}

// Callers name V explicitly, which lets their lambdas convert to std::function; V could not be
// deduced from a lambda.
template <class V>
Tween MakeValue(const Object* target, float duration, std::function<V()> get, std::function<void(const V&)> set, V to) {
    return Make<ValueTweenCore<V>>(target, duration, std::move(get), std::move(set), to);
}

}  // namespace

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
    if (!core) return {};
    core->createdFrame = Time::frameCount();
    // The core is shared with the system first and moved into the handle afterwards, so both own
    // it.
    TweenSystem::Get().Add(core);
    return Tween(std::move(core));
}

// ---- Transforms ----

Tween Tween::Move(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    // The lambdas hold a raw pointer. Passing t as the target as well ties the tween to the
    // transform's life token.
    return MakeValue<Vector3>(t, duration, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to);
}

Tween Tween::MoveX(Transform* t, float to, float duration) {
    if (!t) return {};
    // The setter reads the whole position again and replaces x alone, so MoveX and MoveY can run
    // on one transform together.
    return MakeValue<float>(t, duration, [t] { return t->position().x; },
                            [t](const float& v) { Vector3 p = t->position(); p.x = v; t->SetPosition(p); }, to);
}

Tween Tween::MoveY(Transform* t, float to, float duration) {
    if (!t) return {};
    return MakeValue<float>(t, duration, [t] { return t->position().y; },
                            [t](const float& v) { Vector3 p = t->position(); p.y = v; t->SetPosition(p); }, to);
}

Tween Tween::LocalMove(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return MakeValue<Vector3>(t, duration, [t] { return t->localPosition(); },
                              [t](const Vector3& v) { t->SetLocalPosition(v); }, to);
}

Tween Tween::LocalMoveX(Transform* t, float to, float duration) {
    if (!t) return {};
    return MakeValue<float>(t, duration, [t] { return t->localPosition().x; },
                            [t](const float& v) { Vector3 p = t->localPosition(); p.x = v; t->SetLocalPosition(p); }, to);
}

Tween Tween::LocalMoveY(Transform* t, float to, float duration) {
    if (!t) return {};
    return MakeValue<float>(t, duration, [t] { return t->localPosition().y; },
                            [t](const float& v) { Vector3 p = t->localPosition(); p.y = v; t->SetLocalPosition(p); }, to);
}

Tween Tween::Scale(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return MakeValue<Vector3>(t, duration, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
                              to);
}

Tween Tween::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to, to, to), duration); }

Tween Tween::Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    if (!t) return {};
    return Make<RotateCore>(t, duration, [t] { return t->eulerAngles(); }, [t](const Vector3& e) { t->SetEulerAngles(e); },
                            euler, mode);
}

Tween Tween::LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode) {
    if (!t) return {};
    return Make<RotateCore>(t, duration, [t] { return t->localEulerAngles(); },
                            [t](const Vector3& e) { t->SetLocalEulerAngles(e); }, euler, mode);
}

Tween Tween::PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    // PunchCore already eases each swing, so the overall ease is Linear; the default OutQuad would
    // crowd the swings towards the beginning.
    return Make<PunchCore>(t, duration, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
                           punch, vibrato, elasticity)
        .SetEase(Ease::Linear);
}

Tween Tween::PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Make<PunchCore>(t, duration, [t] { return t->localPosition(); },
                           [t](const Vector3& v) { t->SetLocalPosition(v); }, punch, vibrato, elasticity)
        .SetEase(Ease::Linear);
}

Tween Tween::Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    return Make<PathCore>(t, duration, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); },
                          std::move(waypoints), type, resolution);
}

Tween Tween::LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    return Make<PathCore>(t, duration, [t] { return t->localPosition(); },
                          [t](const Vector3& v) { t->SetLocalPosition(v); }, std::move(waypoints), type, resolution);
}

// ---- Colours ----

Tween Tween::ColorTo(std::function<Color()> get, std::function<void(const Color&)> set, const Color& to, float duration) {
    if (!get || !set) return {};
    // No object is known here, so the tween has no target. The caller ties it to a lifetime with
    // SetTarget or SetLink.
    return MakeValue<Color>(nullptr, duration, std::move(get), std::move(set), to);
}

Tween Tween::Fade(std::function<Color()> get, std::function<void(const Color&)> set, float alpha, float duration) {
    if (!get || !set) return {};
    return Make<FadeCore>(nullptr, duration, std::move(get), std::move(set), alpha);
}

Tween Tween::Interval(float seconds) { return Make<IntervalCore>(nullptr, seconds).SetEase(Ease::Linear); }

// ---- Settings ----

Tween& Tween::SetEase(Ease ease) {
    if (m_Core) m_Core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started, since the delay is then over.
    if (m_Core && !m_Core->started) m_Core->delay = seconds < 0.f ? 0.f : seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_Core) {
        // Any negative count is stored as -1, for ever, and 0 plays once.
        m_Core->loops = loops < 0 ? -1 : std::max(1, loops);
        m_Core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (m_Core) m_Core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (m_Core) {
        m_Core->target = target;
        // Pointer and life token change together; null clears both.
        m_Core->targetLife = target ? target->Life() : nullptr;
    }
    return *this;
}

Tween& Tween::SetLink(const Object* owner) {
    // Links add up instead of replacing each other, and a null owner is ignored.
    if (m_Core && owner) m_Core->links.push_back(owner->Life());
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // A killed core takes no new callback, so fn and its captures are freed on return instead of
    // staying with the dead tween. The other callback setters follow the same rule.
    if (m_Core && !m_Core->killed) m_Core->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (m_Core && !m_Core->killed) m_Core->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (m_Core && !m_Core->killed) m_Core->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (m_Core && !m_Core->killed) m_Core->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (m_Core && !m_Core->killed) m_Core->onKill = std::move(fn);
    return *this;
}

const std::function<void()>& Tween::onComplete() const {
    // Gives an empty handle something to return by reference.
    static const std::function<void()> none;
    return m_Core ? m_Core->onComplete : none;
}

// ---- Control ----

void Tween::Kill(bool complete) {
    // A nested tween belongs to its sequence, so its own handle cannot stop it.
    if (!m_Core || m_Core->nested || m_Core->killed) return;
    if (complete) m_Core->CompleteNow();
    m_Core->Kill(true);
}

void Tween::Complete() {
    // Endless loops have no end to jump to.
    if (!m_Core || m_Core->nested || m_Core->killed || m_Core->IsInfinite()) return;
    m_Core->CompleteNow();
    // Killed only if CompleteNow really brought it to the end.
    if (m_Core->complete) m_Core->Kill(true);
}

void Tween::Pause() {
    if (m_Core) m_Core->paused = true;
}

void Tween::Play() {
    if (m_Core) m_Core->paused = false;
}

// LifeOk is asked directly, so the handle turns inactive as soon as the target or a linked object
// dies.
bool Tween::IsActive() const { return m_Core && !m_Core->killed && !m_Core->complete && m_Core->LifeOk(); }
bool Tween::IsPlaying() const { return IsActive() && !m_Core->paused; }
bool Tween::IsComplete() const { return m_Core && m_Core->complete; }

float Tween::Duration(bool includeLoops) const {
    if (!m_Core) return 0.f;
    if (!includeLoops) return m_Core->duration;
    // Tested before the product, because the -1 stored for endless loops would make the length
    // negative. Otherwise 0.5 seconds with 4 loops gives 2; the delay is not counted.
    if (m_Core->IsInfinite()) return std::numeric_limits<float>::infinity();
    return m_Core->duration * static_cast<float>(m_Core->loops);
}

// The pointer as given to SetTarget, without a check that the object still lives.
const Object* Tween::target() const { return m_Core ? m_Core->target : nullptr; }
