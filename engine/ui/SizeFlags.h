// What a container may do with an element along one axis. A flag set is
// one of the placements (Fill, ShrinkBegin, ShrinkCenter, ShrinkEnd), with
// Expand added when the element should take a share of the spare room along
// a box's axis (in proportion to its stretch ratio):
//   Fill          take the whole room the container gives the element
//   ShrinkBegin   keep the minimum size, at the start of the room (left, top)
//   ShrinkCenter  keep the minimum size, centred in the room
//   ShrinkEnd     keep the minimum size, at the end of the room (right, bottom)
//   Expand        ask for more room than the minimum (boxes, grids)
// The default is Fill, so a column's children are as wide as the column.
#pragma once
#include <cstdint>

enum class SizeFlags : uint8_t {
    Fill = 0,
    ShrinkBegin = 1,
    ShrinkCenter = 2,
    ShrinkEnd = 3,
    Expand = 4,
};

constexpr SizeFlags operator|(SizeFlags a, SizeFlags b) {
    return static_cast<SizeFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool IsExpanding(SizeFlags f) { return (static_cast<uint8_t>(f) & 4u) != 0; }
// The placement without Expand.
constexpr SizeFlags PlacementOf(SizeFlags f) { return static_cast<SizeFlags>(static_cast<uint8_t>(f) & 3u); }
