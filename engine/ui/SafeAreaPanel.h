// A margin container that also keeps its children out of the window's
// unsafe edges (a notch, rounded corners, the home bar): the window's safe
// area insets, in screen pixels, turned into canvas units. The platform sets
// the insets; headless they are zero unless a test sets them. Put a screen's
// content in one, stretched over the canvas.
#pragma once
#include "engine/ui/MarginContainer.h"

class SafeAreaPanel : public MarginContainer {
public:
    // The window's unsafe edges in screen pixels (left, top, right, bottom).
    static void SetScreenInsets(const Margins& pixels);
    static const Margins& screenInsets();

protected:
    Margins EffectiveMargins() override;
    bool NeedsSort() override;

private:
    float Scale() const;
    Margins m_UsedInsets;
    float m_UsedScale = 0.f;
};
