// Something whose colour an animation can drive (renderers; UI graphics may
// implement it too). The animator sets the colour of every component of the
// animated object that implements this.
#pragma once
#include "engine/core/Math.h"

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color animatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& c) = 0;
};
