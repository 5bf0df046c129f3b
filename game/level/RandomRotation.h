// Decoration variety: on its first frame the object turns about z to a
// whole number of degrees drawn from -180 to 179.
#pragma once
#include "engine/core/Component.h"

class RandomRotation : public Component {
public:
    void Start() override;
};
