// What a progress-bar slot shows.
#pragma once
#include <cstdint>

enum class SlotState : int32_t { Hidden = 0, Empty = 1, Filled = 2 };
