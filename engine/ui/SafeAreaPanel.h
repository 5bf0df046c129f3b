// A margin container that also keeps its children out of the window's
// unsafe edges (a notch, rounded corners, the home bar): the window's safe
// area insets, in screen pixels, turned into canvas units. The platform sets
// the insets; headless they are zero unless a test sets them. A banner along
// the bottom edge adds its height to the bottom inset while it is up, so
// nothing of a screen lies under it; the banner's own strip sits in a panel
// that leaves that room out (`clearsBanner` false). Put a screen's content in
// one, stretched over the canvas.
#pragma once
#include "engine/ui/MarginContainer.h"

class SafeAreaPanel : public MarginContainer {
public:
    // The window's unsafe edges in screen pixels (left, top, right, bottom).
    static void SetScreenInsets(const Margins& pixels);
    static const Margins& screenInsets();
    // The banner's height in screen pixels above the bottom inset (0: none up).
    static void SetBannerHeight(float pixels);
    static float bannerHeight();

    // Whether this panel keeps clear of the banner (all but the banner's own).
    bool clearsBanner = true;
    // The margins it keeps now, insets included, in canvas units.
    Margins AppliedMargins() const;

protected:
    Margins EffectiveMargins() override;
    bool NeedsSort() override;

private:
    float Scale() const;
    Margins Insets() const;
    Margins m_UsedInsets;
    float m_UsedScale = 0.f;
};
