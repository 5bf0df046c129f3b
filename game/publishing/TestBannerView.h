// The strip a test banner shows: a screen canvas "TestBanner" along the
// bottom edge of the screen (above the home bar), labelled. As a real banner
// does, it takes the touches that land on it: the screens keep clear of its
// height (the game adds it to the safe area's bottom inset when the banner
// reports it), so a control under it would be a fault of the layout, and a
// tap on the banner must not fall through to a pour. Gone, it gives the room
// back. It lives with the objects that survive scene loads: one banner stays
// up for the whole run, however many scenes ask for it.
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

    void OnDestroy() override;
};
