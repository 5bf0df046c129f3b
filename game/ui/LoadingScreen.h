// What the window shows while the start gate waits: the game's name on the
// backdrop, three balls dropping into a cup, and "Loading...". It is built
// into the launcher scene and goes with it when the game scene loads.
#pragma once

class Canvas;

class LoadingScreen {
public:
    static constexpr const char* kCanvasName = "LoadingScreen";

    // The screen's canvas in the scene being built.
    static ::Canvas* Create();
    // Its gallery state: built over the game scene, as it covers the first frames.
    static void RegisterGallery();
};
