#include "engine/tween/SequenceCore.h"

#include <algorithm>

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
    if (at < 0.f) at = 0.f;
    tween->nested = true;
    Item item;
    item.at = at;
    item.tween = std::move(tween);
    auto pos = std::upper_bound(m_Items.begin(), m_Items.end(), at, [](float a, const Item& it) { return a < it.at; });
    m_Items.insert(pos, std::move(item));
    lastStart = at;
    RecomputeDuration();
}

void SequenceCore::InsertCallback(float at, std::function<void()> fn) {
    if (at < 0.f) at = 0.f;
    Item item;
    item.at = at;
    item.callback = std::move(fn);
    auto pos = std::upper_bound(m_Items.begin(), m_Items.end(), at, [](float a, const Item& it) { return a < it.at; });
    m_Items.insert(pos, std::move(item));
    RecomputeDuration();
}

void SequenceCore::Shift(float seconds) {
    for (auto& it : m_Items) it.at += seconds;
    lastStart += seconds;
    RecomputeDuration();
}

void SequenceCore::RecomputeDuration() {
    float end = 0.f;
    for (auto& it : m_Items) {
        float e = it.at + (it.tween ? it.tween->TotalDuration(true) : 0.f);
        end = std::max(end, e);
    }
    duration = end;
}

void SequenceCore::Apply(float t) {
    float seqPos = t * duration;
    if (seqPos < 0.f) seqPos = 0.f;
    if (seqPos > duration) seqPos = duration;
    DriveTo(seqPos);
}

void SequenceCore::DriveTo(float seqPos) {
    const bool forward = seqPos >= m_Cursor;
    m_Cursor = seqPos;
    if (forward) {
        // In timeline order, so a later tween starts from the values the
        // earlier ones left. Index loop: callbacks must not add items, but
        // they may kill the sequence.
        for (size_t i = 0; i < m_Items.size(); ++i) {
            if (killed) return;
            Item& it = m_Items[i];
            if (seqPos < it.at) break;
            if (it.tween) {
                TweenCore& tw = *it.tween;
                if (tw.complete) continue;
                tw.Goto(seqPos - it.at);
                if (tw.killed) { Drop(); return; }  // its target died: the sequence goes with it
            } else if (!it.fired) {
                it.fired = true;
                if (!Fire(it.callback)) return;
            }
        }
    } else {
        // Backwards (yoyo): latest first, so the earliest tween's start wins.
        for (size_t i = m_Items.size(); i-- > 0;) {
            Item& it = m_Items[i];
            if (it.tween) {
                if (!it.tween->started) continue;
                if (!it.tween->LifeOk()) { Drop(); return; }
                it.tween->Rewind(seqPos - it.at);
            } else if (seqPos < it.at || seqPos <= 0.f) {
                it.fired = false;  // called again on the next pass forward
            }
        }
    }
}

void SequenceCore::OnCycleRestart() {
    // Every nested tween back to its start, latest first; callbacks re-armed.
    for (size_t i = m_Items.size(); i-- > 0;) {
        Item& it = m_Items[i];
        if (it.tween) {
            if (!it.tween->started) continue;
            if (!it.tween->LifeOk()) { Drop(); return; }
            it.tween->Rewind(0.f);
        } else {
            it.fired = false;
        }
    }
    m_Cursor = 0.f;
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (auto& it : m_Items) {
        if (!it.tween) continue;
        it.tween->killed = true;
        it.tween->Release();
    }
    m_Items.clear();
}

bool SequenceCore::LifeOk() const {
    if (!TweenCore::LifeOk()) return false;
    for (auto& it : m_Items)
        if (it.tween && !it.tween->LifeOk()) return false;
    return true;
}
