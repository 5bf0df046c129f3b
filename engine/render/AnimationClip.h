// An authored animation: named tracks of keyframes that change a property of
// the object or of a child over time (position, scale, rotation, colour, active).
//
//   AnimationClip reveal("Reveal", 0.4f);
//   reveal.Track("", AnimProperty::LocalScale).Key(0, {1,1,1}).Key(0.2f, {1.3f,1.3f,1}).Key(0.4f, {0,0,1});
//   reveal.Track("Cover", AnimProperty::Color).Key(0, Color::white()).Key(0.4f, Color::clear());
//   animator->AddClip(reveal);
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class AnimProperty { LocalPosition, LocalScale, LocalEulerAngles, Color, Active };
enum class AnimEase { Linear, EaseIn, EaseOut, EaseInOut, Step };

struct AnimKey {
    float time = 0.f;
    float v[4] = {0, 0, 0, 0};
    AnimEase ease = AnimEase::Linear;  // easing from the previous key to this one
};

struct AnimationTrack {
    std::string path;  // child path from the animator's object ("" = itself), as Transform::Find takes
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimKey> keys;  // in time order

    AnimationTrack& Key(float t, const Vector3& value, AnimEase ease = AnimEase::Linear);
    AnimationTrack& Key(float t, const Color& value, AnimEase ease = AnimEase::Linear);
    AnimationTrack& Key(float t, bool active);
    // Value at time t (keys held before the first and after the last).
    void Sample(float t, float out[4]) const;
};

struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string n, float len, bool looping = false) : name(std::move(n)), length(len), loop(looping) {}

    std::string name;
    float length = 1.f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    AnimationTrack& Track(const std::string& path, AnimProperty property);
};
