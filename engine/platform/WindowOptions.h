// How the game window opens (filled from the command line by the app).
#pragma once
#include <string>

struct WindowOptions {
    int width = 540;            // window size in points; portrait 9:16
    int height = 960;
    bool fullscreen = false;    // desktop fullscreen
    bool vsync = true;          // where the machine has it
    bool debugPanel = false;    // show the debug options panel from the start (F1 toggles it)
    std::string title = "Cupfall";
    int maxFrames = -1;         // stop after this many frames (-1: until the player closes the window)
};
