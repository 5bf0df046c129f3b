// Layout controllers place their element's children during the canvas
// layout (after LateUpdate, parents before children). LayoutGroup lines the
// active children up in a row or a column; a game component can take part
// in the same pass by implementing ILayoutController.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Sets the children's rectangles from this element's rectangle.
    virtual void SetLayout() = 0;
};

// Children with this component keep their own place in a layout group.
class LayoutIgnore : public Component {};

class LayoutGroup : public Component, public ILayoutController {
public:
    enum class Axis { Horizontal, Vertical };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Axis axis = Axis::Horizontal;
    float spacing = 0.f;
    Padding padding;
    // Where the row sits inside the element, along both axes.
    TextAlign childAlignment = TextAlign::UpperLeft;
    // Children take the full height of a row (the full width of a column).
    bool stretchChildren = false;

    void SetLayout() override;
};
