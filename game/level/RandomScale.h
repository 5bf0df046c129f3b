// Decoration variety: on its first frame the object moves by
// (U(-4, 4), 0, U(-2, 2)) in its parent's space and takes the local scale
// (U(0.5, 3), U(0.25, 1.5), U(1, 4)); float draws include both ends and are
// taken in that order.
#pragma once
#include "engine/core/Component.h"

class RandomScale : public Component {
public:
    void Start() override;
};
