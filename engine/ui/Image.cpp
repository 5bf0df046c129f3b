/*
 * Turns an image's settings into at most one draw command. ApplyStyle copies a style's look into
 * the public fields; Populate reads those fields, multiplies in colour and alpha, and adds no
 * command when nothing would show.
 */
#include "engine/ui/Image.h"

#include <algorithm>

void Image::ApplyStyle(const UiStyle& s) {
    if (iconTint) {
        color = s.textColor;
        return;
    }
    gradient = s.hasGradient();
    // White leaves the gradient's colours unchanged when Populate multiplies them by `color`.
    color = gradient ? Color::white() : s.fillColor;
    gradientTop = s.gradientTop;
    gradientBottom = s.gradientBottom;
    cornerRadius = s.cornerRadius;
    borderColor = s.borderColor;
    borderWidth = s.borderWidth;
}

void Image::Populate(DrawList& list, const GraphicPlacement& at) {
    Color c = DrawColor(at.alpha);
    const Color top = Tinted({gradientTop.r * color.r, gradientTop.g * color.g, gradientTop.b * color.b, gradientTop.a * color.a}, at.alpha);
    const Color bottom =
        Tinted({gradientBottom.r * color.r, gradientBottom.g * color.g, gradientBottom.b * color.b, gradientBottom.a * color.a}, at.alpha);
    const Color border = Tinted(borderColor, at.alpha);
    const bool hasBorder = borderWidth > 0.f && border.a > 0.001f;
    // A gradient counts as visible while either end is, and an image with a clear fill is still
    // drawn for its border.
    const float fillAlpha = gradient ? std::max(top.a, bottom.a) : c.a;
    if ((fillAlpha <= 0.001f && !hasBorder) || at.size.x <= 0.f || at.size.y <= 0.f) return;
    float fill = Mathf::Clamp01(fillAmount);
    if (fillMethod != FillMethod::None && fill <= 0.f) return;
    DrawCommand& d = AddCommand(list, DrawCommand::Kind::Image, at);
    d.color = c;
    d.sprite = sprite;
    d.fillMethod = fillMethod;
    // Without a fill method the whole shape is drawn, whatever fillAmount holds.
    d.fillAmount = fillMethod == FillMethod::None ? 1.f : fill;
    d.fillOrigin = fillOrigin;
    d.cornerRadius = cornerRadius * at.pixelScale;
    d.gradient = gradient;
    d.gradientTop = top;
    d.gradientBottom = bottom;
    if (hasBorder) {
        d.borderColor = border;
        d.borderWidth = borderWidth * at.pixelScale;
    }
}
