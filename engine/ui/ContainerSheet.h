// A sheet of every layout container with each size flag and alignment, on a
// screen canvas of its own, built with the containers themselves: the
// gallery's "Containers" picture, for seeing them at each window shape.
#pragma once
#include <string>

class Canvas;

class ContainerSheet {
public:
    static Canvas* Build(const std::string& canvasName = "ContainerSheet", int sortingOrder = 900);
    // The gallery's "Containers" entry: the sheet over the game scene.
    static void RegisterGallery();
};
