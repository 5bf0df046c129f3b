// A colour gradient over 0 .. 1: colour keys at increasing times, blended
// linearly between them and held before the first and after the last.
#pragma once
#include <vector>

#include "engine/core/Math.h"

struct ColorGradient {
    struct Key {
        float time = 0.f;
        Color color;
    };
    std::vector<Key> keys;

    ColorGradient() = default;
    ColorGradient(std::initializer_list<Key> k) : keys(k) {}

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::white();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                float span = b.time - a.time;
                return Color::Lerp(a.color, b.color, span > 0.f ? (t - a.time) / span : 1.f);
            }
        }
        return keys.back().color;
    }
};
