// Which point of its own rectangle a circular layout turns its children around.
#pragma once
#include <cstdint>

enum class CircularPivot : int32_t { CENTER = 0, TOP_LEFT = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM_RIGHT = 4 };
