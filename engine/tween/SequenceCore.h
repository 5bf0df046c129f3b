// The timeline behind a Sequence: nested tweens and callbacks at fixed times.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

class SequenceCore final : public TweenCore {
public:
    struct Item {
        float at = 0.f;                     // start on the sequence's timeline
        std::shared_ptr<TweenCore> tween;   // or
        std::function<void()> callback;
        bool fired = false;                 // callbacks: already called in this pass
    };

    SequenceCore() { ease = Ease::Linear; }

    // Places a tween (taken over from the tween system) or a callback.
    void Insert(float at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(float at, std::function<void()> fn);
    void Shift(float seconds);

    float lastStart = 0.f;  // where Join puts the next tween
    const std::vector<Item>& items() const { return m_Items; }
    void Release() override;
    bool LifeOk() const override;

protected:
    void Apply(float t) override;
    void OnCycleRestart() override;

private:
    void DriveTo(float seqPos);
    void RecomputeDuration();

    std::vector<Item> m_Items;  // sorted by `at`, insertion order kept for equal times
    float m_Cursor = 0.f;       // the sequence's position after the last drive
};
