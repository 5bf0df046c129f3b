// The 32 physics layers and masks over them.
//
// A game object's layer (GameObject::layer()) decides what its colliders touch
// (Physics2D::IgnoreLayerCollision) and which queries find them. The names
// below are the game's own; a layer without a name can still be used by number.
//
//   0 "Default"   1 "TransparentFX"   2 "Ignore Raycast"   4 "Water"   5 "UI"
//   8 "Wall"      the walls and thin segments of a level (free-spot search)
//   9 "Ball"     13 "Ball2"   14 "Ball3"   15 "Ball4"   balls are spread over
//                these four so that same-layer contacts can be switched off
//  10 "NoStartArea"   touch zones where a press must not start a pour
//  11 "Obstacle"      gates, bumpers, teleporters
//  12 "Bucket"        cups and the final bucket
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((static_cast<uint32_t>(value) >> layer) & 1u) != 0;
    }

    // The layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged as an error and skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
};
