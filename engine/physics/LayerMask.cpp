/*
 * Translates between layer names and layer numbers and folds several names into one bit mask. The
 * lookups share one fixed table indexed by layer number, in which an unnamed layer holds an empty
 * string.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace {
const std::array<std::string, LayerMask::kLayerCount>& Names() {
    static const std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Wall";
        n[9] = "Ball";
        n[10] = "NoStartArea";
        n[11] = "Obstacle";
        n[12] = "Bucket";
        n[13] = "Ball2";
        n[14] = "Ball3";
        n[15] = "Ball4";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this test an empty name would match
    // layer 3, the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::LogError(Format("LayerMask: there is no physics layer named \"{0}\"", n));
            continue;
        }
        // "Ball" (9) and "Bucket" (12) give 512 | 4096 = 4608. The one is unsigned so that layer
        // 31 can be shifted too.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}
