// A contact sheet of every icon and every flag with its sprite name, on a
// screen canvas of its own, for the gallery and for eyeballing the set. Each
// icon shows at 96 and at 48 canvas units (48 and 24 px on a 540-wide
// screen, the sizes the screens use them at) on a dark tile.
#pragma once
#include <string>

class Canvas;

class IconSheet {
public:
    static Canvas* Build(const std::string& canvasName = "IconSheet", int sortingOrder = 900);
    // The gallery's "Icons" entry: the sheet over the game scene.
    static void RegisterGallery();
};
