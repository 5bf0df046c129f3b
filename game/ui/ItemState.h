// What a progress-bar item shows: its line and its two slots.
#pragma once
#include <cstdint>

enum class ItemState : int32_t { Empty = 0, WaitingToFill = 1, Filling = 2, Filled = 3 };
