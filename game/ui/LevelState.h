// Where a level stands in its world's gauge.
#pragma once
#include <cstdint>

enum class LevelState : int32_t { next = 0, actual = 1, completed = 2 };
