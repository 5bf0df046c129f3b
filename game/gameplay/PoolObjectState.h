// The three states of a pooled element.
#pragma once
#include <cstdint>

enum class PoolObjectState : int32_t {
    Enabled = 0,         // in play, visible
    ReadyToDisable = 1,  // still visible, but its slot may be reused
    ReadyToEnable = 2,   // parked: inactive, under the pool manager, free for reuse
};
