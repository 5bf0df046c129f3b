/*
 * Plays keyframed clips on an object and its children. Key and Track build the data; Play selects
 * a clip by index and poses its first frame, then Update advances m_Time and hands it to Apply,
 * which samples each track and writes the result to its target. m_Current, m_Time, m_Direction and
 * m_Playing carry the playback between calls. A default clip missing at OnEnable is remembered in
 * m_DefaultPending and started by AddClip.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorTarget.h"

namespace {
float Ease(AnimEase e, float t) {
    switch (e) {
        case AnimEase::Linear: return t;
        case AnimEase::EaseIn: return t * t;
        case AnimEase::EaseOut: return 1.f - (1.f - t) * (1.f - t);
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case AnimEase::EaseInOut: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        // Holds the previous key's value until the new key's time is reached.
        case AnimEase::Step: return t < 1.f ? 0.f : 1.f;
    }
    return t;
}
}  // namespace

AnimationTrack& AnimationTrack::Key(float t, const Vector3& value, AnimEase ease) {
    AnimKey k;
    k.time = t;
    k.v[0] = value.x; k.v[1] = value.y; k.v[2] = value.z;
    k.ease = ease;
    keys.push_back(k);
    return *this;
}

AnimationTrack& AnimationTrack::Key(float t, const Color& value, AnimEase ease) {
    AnimKey k;
    k.time = t;
    k.v[0] = value.r; k.v[1] = value.g; k.v[2] = value.b; k.v[3] = value.a;
    k.ease = ease;
    keys.push_back(k);
    return *this;
}

AnimationTrack& AnimationTrack::Key(float t, bool active) {
    AnimKey k;
    k.time = t;
    k.v[0] = active ? 1.f : 0.f;
    k.ease = AnimEase::Step;
    keys.push_back(k);
    return *this;
}

// Expects keys in time order, which Key does not enforce as it only appends. With no keys, `out`
// is left untouched.
void AnimationTrack::Sample(float t, float out[4]) const {
    if (keys.empty()) return;
    if (t <= keys.front().time) { std::copy(keys.front().v, keys.front().v + 4, out); return; }
    if (t >= keys.back().time) { std::copy(keys.back().v, keys.back().v + 4, out); return; }
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimKey& a = keys[i - 1];
        const AnimKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            float u = span > 0.f ? Ease(b.ease, (t - a.time) / span) : 1.f;
            // Linear keys of 1 at 0 s and 1.3 at 0.2 s, sampled at 0.1 s, give u = 0.5 and 1.15.
            for (int c = 0; c < 4; ++c) out[c] = a.v[c] + (b.v[c] - a.v[c]) * u;
            return;
        }
    }
}

AnimationTrack& AnimationClip::Track(const std::string& path, AnimProperty property) {
    tracks.push_back({path, property, {}});
    // The reference lasts only until the next Track call, which may reallocate the vector, so add
    // a track's keys first.
    return tracks.back();
}

void Animator::AddClip(AnimationClip clip) {
    // Copied before the move below empties clip.name; the default check still needs it.
    std::string name = clip.name;
    bool replaced = false;
    // Replacing in place keeps the other clips' positions, so m_Current stays a valid index.
    for (auto& c : m_Clips)
        if (c.name == name) { c = std::move(clip); replaced = true; break; }
    if (!replaced) m_Clips.push_back(std::move(clip));
    if (m_DefaultPending && playOnEnable && isActiveAndEnabled() && (defaultClip.empty() || defaultClip == name)) {
        m_DefaultPending = false;
        Play(name);
    }
}

bool Animator::HasClip(const std::string& name) const { return GetClip(name) != nullptr; }

const AnimationClip* Animator::GetClip(const std::string& name) const {
    for (auto& c : m_Clips)
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& Animator::currentClip() const {
    // Static so that a reference can be returned when no clip was ever played.
    static const std::string none;
    return m_Current >= 0 ? m_Clips[static_cast<size_t>(m_Current)].name : none;
}

float Animator::normalizedTime() const {
    if (m_Current < 0) return 0.f;
    float len = m_Clips[static_cast<size_t>(m_Current)].length;
    return len > 0.f ? m_Time / len : 1.f;
}

// Applies the starting pose at once instead of waiting for Update. An unknown name leaves the
// current playback as it was.
bool Animator::Play(const std::string& name, float normalizedTime) {
    for (size_t i = 0; i < m_Clips.size(); ++i)
        if (m_Clips[i].name == name) {
            m_Current = static_cast<int>(i);
            m_Time = Mathf::Clamp01(normalizedTime) * m_Clips[i].length;
            m_Direction = 1.f;
            m_Playing = true;
            Apply(m_Clips[i], m_Time);
            return true;
        }
    Debug::LogWarning(Format("Animator on {0}: no clip named \"{1}\"", gameObject()->name(), name));
    return false;
}

bool Animator::PlayBackwards(const std::string& name) {
    if (!Play(name, 1.f)) return false;
    // Set after Play, which resets the direction to forward.
    m_Direction = -1.f;
    return true;
}

// Keeps m_Current and m_Time, so the pose stays and no finished event is sent.
void Animator::Stop() { m_Playing = false; }

void Animator::Complete() {
    if (m_Current < 0) return;
    const AnimationClip& clip = m_Clips[static_cast<size_t>(m_Current)];
    m_Time = m_Direction > 0.f ? clip.length : 0.f;
    Apply(clip, m_Time);
    bool was = m_Playing;
    // Cleared before the event, so a listener that calls Play is not stopped again.
    m_Playing = false;
    if (was) onClipFinished.Invoke(clip.name);
}

void Animator::OnEnable() {
    if (!playOnEnable) return;
    const std::string name = defaultClip.empty() ? (m_Clips.empty() ? "" : m_Clips.front().name) : defaultClip;
    // HasClip is asked first because Play would log a warning for a clip that may still be added.
    if (!name.empty() && HasClip(name)) Play(name);
    else m_DefaultPending = true;
}

// A clip added while disabled must not start; OnEnable decides afresh.
void Animator::OnDisable() { m_DefaultPending = false; }

void Animator::Update() {
    if (!m_Playing || m_Current < 0) return;
    const AnimationClip& clip = m_Clips[static_cast<size_t>(m_Current)];
    float dt = (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed * m_Direction;
    m_Time += dt;
    bool finished = false;
    if (clip.loop && clip.length > 0.f) {
        m_Time = Mathf::Repeat(m_Time, clip.length);
    } else if (m_Time >= clip.length || m_Time <= 0.f) {
        m_Time = Mathf::Clamp(m_Time, 0.f, clip.length);
        // The direction matters: a backwards clip begins at its full length, so a zero time step
        // there must not count as finished.
        finished = (m_Direction > 0.f) ? m_Time >= clip.length : m_Time <= 0.f;
    }
    Apply(clip, m_Time);
    if (finished) {
        m_Playing = false;
        std::string name = clip.name;  // a listener may add clips
        onClipFinished.Invoke(name);
    }
}

void Animator::Apply(const AnimationClip& clip, float t) {
    for (auto& track : clip.tracks) {
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        // Without keys, Sample would leave the zeros in v, and a scale track would shrink its
        // target to nothing.
        if (!target || track.keys.empty()) continue;
        float v[4] = {0, 0, 0, 0};
        track.Sample(t, v);
        switch (track.property) {
            case AnimProperty::LocalPosition: target->SetLocalPosition({v[0], v[1], v[2]}); break;
            case AnimProperty::LocalScale: target->SetLocalScale({v[0], v[1], v[2]}); break;
            case AnimProperty::LocalEulerAngles: target->SetLocalEulerAngles({v[0], v[1], v[2]}); break;
            case AnimProperty::Color:
                for (auto& c : target->gameObject()->components())
                    if (auto* ct = dynamic_cast<IColorTarget*>(c.get())) ct->SetAnimatedColor(Color(v[0], v[1], v[2], v[3]));
                break;
            case AnimProperty::Active: {
                bool on = v[0] > 0.5f;
                // The animator's own object is never switched off by its clip (it would stop the clip).
                if (target != transform() && target->gameObject()->activeSelf() != on) target->gameObject()->SetActive(on);
                break;
            }
        }
    }
}
