// A small touch receiver for interactive obstacles: a press whose world point
// falls on the object's collider raises OnTouched.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TouchArea : public Component {
public:
    Event<> OnTouched;
    void Update() override;
};
