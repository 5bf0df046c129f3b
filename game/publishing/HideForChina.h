// Switches its own object off in the China build (checked once, on the first
// frame; a later change of the answer does not switch the object back on).
#pragma once
#include "engine/core/Component.h"

class HideForChina : public Component {
public:
    void Start() override;
};
