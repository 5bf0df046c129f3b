// The game's icons, drawn in code and registered as vector sprites the first
// time any sprite is looked up, so they exist headless and in every tool:
//
//   icon_gear  icon_sound_on  icon_sound_off  icon_vibration_on
//   icon_vibration_off  icon_close  icon_play  icon_video  icon_lock
//   icon_hand  icon_gift  icon_star  icon_star_empty  icon_coin  icon_crown
//   icon_arrow_left  icon_arrow_right  icon_check  icon_info  icon_shop
//   icon_calendar  icon_clock
//
// Icons are white with lighter-weight details in grey, on a clear ground,
// so an image's colour gives them their hue (a gold coin, a white gear on a
// green button). Each is drawn in a 100 x 100 box and reports 128 x 128 as
// its natural size.
#pragma once
#include <string>
#include <vector>

#include "engine/render/VectorDrawing.h"

class IconSet {
public:
    // Registers every icon (again, when called again).
    static void Register();
    // The sprite names, in the order of the list above.
    static const std::vector<std::string>& Names();
    // The drawing of one icon by sprite name; empty when unknown.
    static VectorDrawing Draw(const std::string& spriteName);
};
