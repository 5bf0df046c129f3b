// A coloured rectangle or a sprite. With a fill method it shows only a share
// of itself (fillAmount 0..1): the gauges of the HUD and the win screen.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

class Image : public Graphic {
public:
    std::string sprite;  // sprite name; empty = plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    float cornerRadius = 0.f;  // canvas units

    void Populate(DrawList& list, const GraphicPlacement& at) override;
};
