// The strip a test banner shows: a screen canvas "TestBanner" along the
// bottom edge of the screen, labelled. Unlike a real banner it lets every
// touch through: the game's screens do not yet make room for a banner, and a
// test stand-in must never stop a control under it (the win screen's bottom
// button on a short screen). It lives with the objects that
// survive scene loads: one banner stays up for the whole run, however many
// scenes ask for it.
#pragma once
#include "engine/core/Component.h"

class TestBannerView : public Component {
public:
    // The strip's height in canvas units (a phone banner's 50 points on a
    // 1080-wide canvas).
    static constexpr float kHeight = 150.f;

    // The strip on screen, made when there is none. `made` says whether this
    // call made it.
    static TestBannerView* Open(bool* made = nullptr);
    static TestBannerView* Current();
    // The strip's height in screen pixels.
    float heightPixels() const;
};
