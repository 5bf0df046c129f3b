// The kinds an obstacle is, as a bit set: a sliding multiplier gate is
// Multiplicator | Oscillate, a hidden subtractor Substractor | Mystery.
#pragma once

enum class EObstacleFlag : int {
    None = 0,
    Multiplicator = 1,
    Substractor = 2,
    Bumper = 4,
    Mystery = 8,
    Oscillate = 16,
    Movable = 256,
};

constexpr EObstacleFlag operator|(EObstacleFlag a, EObstacleFlag b) {
    return static_cast<EObstacleFlag>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr EObstacleFlag operator&(EObstacleFlag a, EObstacleFlag b) {
    return static_cast<EObstacleFlag>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr EObstacleFlag& operator|=(EObstacleFlag& a, EObstacleFlag b) { return a = a | b; }
// Whether `set` holds every bit of `flag`.
constexpr bool HasFlag(EObstacleFlag set, EObstacleFlag flag) { return (set & flag) == flag; }
