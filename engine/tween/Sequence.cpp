/*
 * Offers a chainable interface for placing tweens, waits and callbacks on the timeline of a shared
 * SequenceCore. Positions come from that core: duration is where the next appended item goes, and
 * lastStart is where a joined one goes. The timeline can be edited until the core has started;
 * later calls leave it alone and still return the sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace {
// The cast is unchecked and relies on the core being a SequenceCore, which is what Create
// supplies.
SequenceCore* Seq(TweenCore* c) { return static_cast<SequenceCore*>(c); }
}  // namespace

Sequence Sequence::Create() {
    Tween t = Tween::Start(std::make_shared<SequenceCore>());
    return Sequence(t.shared());
}

bool Sequence::CanAdd(const Tween& t, const char* what) const {
    if (!m_Core || m_Core->killed) return false;
    if (m_Core->started) {
        Debug::LogWarning(std::string("Sequence: ") + what + " after the sequence started is ignored");
        return false;
    }
    // An empty tween is skipped without a warning.
    if (!t) return false;
    TweenCore* c = t.core();
    // A tween may belong to one timeline and must be fresh when added; the first test stops a
    // sequence from containing itself.
    if (c == m_Core.get() || c->nested || c->started || c->killed || c->complete) {
        Debug::LogWarning(std::string("Sequence: ") + what + " of a tween that already runs elsewhere is ignored");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& t) {
    if (CanAdd(t, "Append")) Seq(m_Core.get())->Insert(m_Core->duration, t.shared());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (CanAdd(t, "Join")) Seq(m_Core.get())->Insert(Seq(m_Core.get())->lastStart, t.shared());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& t) {
    if (CanAdd(t, "Insert")) Seq(m_Core.get())->Insert(time, t.shared());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (m_Core && !m_Core->started && seconds > 0.f) {
        // An empty wait: a callback-less slot that only lengthens the timeline.
        Seq(m_Core.get())->InsertCallback(m_Core->duration + seconds, nullptr);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (m_Core && !m_Core->started && seconds > 0.f) Seq(m_Core.get())->Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (m_Core && !m_Core->started) Seq(m_Core.get())->InsertCallback(m_Core->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (m_Core && !m_Core->started) Seq(m_Core.get())->InsertCallback(time, std::move(fn));
    return *this;
}
