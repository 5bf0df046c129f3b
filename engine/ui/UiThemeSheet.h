// A sheet of every type of a theme, for looking at the theme as a whole (the
// gallery's "Theme" picture, a designer's check after editing): one card per
// type in the theme's order, three to a row from the top — its fill, corners,
// border and gradient on a swatch, a sample text in its own text look on top,
// and a caption with the type's name and base.
#pragma once
#include <map>
#include <string>

#include "engine/ui/UiTheme.h"

class Transform;
class RectTransform;

namespace UiThemeSheet {

struct Options {
    std::string backgroundType = "";   // theme type of the sheet's background ("" = plain dark)
    std::string captionType = "";      // theme type of the captions ("" = plain light text)
    std::map<std::string, std::string> sprites = {};  // type -> sprite its swatch shows (stars, icons)
    std::string sample = "Aa 123";     // text drawn in each type's text look
};

// Builds the sheet as a child "ThemeSheet" filling `parent` (a screen canvas)
// and returns it. The cards style from the theme in force above `parent`.
RectTransform* Build(Transform* parent, const UiTheme& theme, const Options& options = {});

// The gallery's "Theme" picture: the global theme's sheet on a canvas of its
// own ("ThemeSheet", drawn over the game scene at `sortingOrder`).
void RegisterGallery(const Options& options = {}, int sortingOrder = 5000);

}  // namespace UiThemeSheet
