// A timeline of tweens and callbacks played as one tween:
//
//   Sequence::Create()
//       .Append(Tween::Scale(t, 0.8f, 0.25f))
//       .Append(Tween::Scale(t, 1.2f, 0.25f))
//       .Join(Tween::Fade(image, 1.f, 0.25f))      // at the same time as the previous
//       .AppendInterval(0.5f)
//       .AppendCallback([this] { m_Shown = true; })
//       .SetLink(this)
//       .SetEase(Ease::OutBounce);                  // eases the whole timeline
//
// Each nested tween takes its start values when the sequence reaches it, so
// appended moves of one object chain naturally. Nested tweens are driven by
// the sequence only (their own handles cannot kill them); a nested tween with
// infinite loops plays once. If the target of any nested tween dies, the
// whole sequence is dropped. Fill a sequence in the frame it is created,
// before it starts. Its default ease is Linear.
#pragma once
#include <functional>

#include "engine/tween/Tween.h"

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& t);
    // At the start of the last appended or joined tween (the start when none).
    Sequence& Join(const Tween& t);
    // At `time` seconds from the start.
    Sequence& Insert(float time, const Tween& t);
    Sequence& AppendInterval(float seconds);
    // Shifts everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

    // The chainable settings of Tween, returning the sequence.
    Sequence& SetEase(Ease e) { Tween::SetEase(e); return *this; }
    Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
    Sequence& SetLink(const Object* owner) { Tween::SetLink(owner); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence& OnStepComplete(std::function<void()> fn) { Tween::OnStepComplete(std::move(fn)); return *this; }
    Sequence& OnKill(std::function<void()> fn) { Tween::OnKill(std::move(fn)); return *this; }

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    bool CanAdd(const Tween& t, const char* what) const;
};
