#include "engine/ui/Image.h"

void Image::Populate(DrawList& list, const GraphicPlacement& at) {
    Color c = DrawColor(at.alpha);
    if (c.a <= 0.001f || at.size.x <= 0.f || at.size.y <= 0.f) return;
    float fill = Mathf::Clamp01(fillAmount);
    if (fillMethod != FillMethod::None && fill <= 0.f) return;
    DrawCommand& d = AddCommand(list, DrawCommand::Kind::Image, at);
    d.color = c;
    d.sprite = sprite;
    d.fillMethod = fillMethod;
    d.fillAmount = fillMethod == FillMethod::None ? 1.f : fill;
    d.fillOrigin = fillOrigin;
    d.cornerRadius = cornerRadius * at.pixelScale;
}
