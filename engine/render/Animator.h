// Plays named animation clips on an object (a mystery cover's reveal, the
// pin field's moving parts, a switch turning on).
//
// Enabling the animator plays its default clip (the first one added, unless
// `defaultClip` names another), so enabling a set of animators starts them.
// Time is game time times `speed`; Play restarts a clip from its start.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/AnimationClip.h"

class Animator : public Component {
public:
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;
    const AnimationClip* GetClip(const std::string& name) const;

    std::string defaultClip;     // "" = the first clip added
    bool playOnEnable = true;
    float speed = 1.f;
    bool useUnscaledTime = false;

    // Plays a clip from `normalizedTime` (0..1); false with a warning for an unknown name.
    bool Play(const std::string& name, float normalizedTime = 0.f);
    // Plays a clip from its end back to its start.
    bool PlayBackwards(const std::string& name);
    // Stops where it is (the properties keep their current values).
    void Stop();
    // Jumps to the end of the current clip and stops.
    void Complete();

    bool isPlaying() const { return m_Playing; }
    const std::string& currentClip() const;
    float normalizedTime() const;

    // Raised with the clip's name when a clip that does not loop ends.
    Event<const std::string&> onClipFinished;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(const AnimationClip& clip, float t);
    std::vector<AnimationClip> m_Clips;
    int m_Current = -1;
    float m_Time = 0.f;
    float m_Direction = 1.f;
    bool m_Playing = false;
    // Enabled before its clips were added: the default clip starts when it arrives.
    bool m_DefaultPending = false;
};
