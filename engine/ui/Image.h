// A coloured rectangle or a sprite. With a fill method it shows only a share
// of itself (fillAmount 0..1): the gauges of the HUD and the win screen.
//
// Panels and buttons are drawn, not stretched pictures: the corner radius
// and the border width are canvas units, so a panel of any size has the same
// corners (what a nine-sliced picture gives). A vertical gradient replaces
// the flat fill; `color` still multiplies it, so fades and tints work alike.
//
// Styled (themeType), an image takes the fill colour or gradient, the corner
// radius and the border of its type; an icon (`iconTint`) takes the text
// colour instead and keeps its shape.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Watched.h"

class Image : public Graphic {
public:
    Image() { sprite.Watch(this); }
    Watched<std::string> sprite;  // sprite name; empty = plain colour (watched: its size is the minimum)
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    float cornerRadius = 0.f;  // canvas units
    bool gradient = false;     // a vertical gradient from gradientTop to gradientBottom (times color)
    Color gradientTop = Color::white();
    Color gradientBottom = Color::white();
    Color borderColor = Color::clear();
    float borderWidth = 0.f;   // canvas units, inside the edge
    bool iconTint = false;     // styled as an icon: the style's text colour, nothing else

    void Populate(DrawList& list, const GraphicPlacement& at) override;

protected:
    void ApplyStyle(const UiStyle& style) override;
};
