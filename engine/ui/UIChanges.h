// One UI-wide count of the changes the layout and the styles must notice: a
// text, a sprite name or a font setting stored with a new value (see
// Watched), a theme type, an element added, removed, shown, hidden or
// re-parented, the safe area, the banner, a canvas's scale or the window's
// size. The per-frame checks (containers polling their children, graphics
// looking at their theme type) run only on frames where it moved, so a frame
// in which nothing in the UI changed costs next to nothing.
#pragma once
#include <cstdint>

class UIChanges {
public:
    static uint64_t version() { return s_Version; }
    static void Note() { ++s_Version; }

private:
    static inline uint64_t s_Version = 1;
};
