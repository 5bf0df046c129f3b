// The presentation platform on SDL2: the game window with its real-time
// loop, and offscreen screenshots that need no display.
//
//   RunWindowed(options)              opens the window and runs frames until quit
//   RenderScreenshot("out.png", 120)  runs 120 frames headless and saves the last as PNG
//
// Both connect the UI's draw list and text measuring to the renderer; the
// scene to show must be loaded (or pending) before they are called.
#pragma once
#include <string>

#include "engine/platform/WindowOptions.h"

// Opens the window and runs the engine in real time until the player closes
// it or the game quits; 0 on a normal end, 1 when no window can be opened
// (one error line, which suggests --headless).
int RunWindowed(const WindowOptions& options);

// Runs `frames` frames on the fixed headless step and writes the last one
// as a width x height PNG; false with one error line when it cannot.
bool RenderScreenshot(const std::string& path, int frames, int width = 540, int height = 960);

// Whether a window can be shown: on Linux a display server is named
// (DISPLAY or WAYLAND_DISPLAY) or a video driver is asked for
// (SDL_VIDEODRIVER). Asks no library, so nothing is printed.
bool DisplayAvailable();
// The one error line a window run prints when there is no display (without
// its "[error] " prefix, which Debug::PrintError adds).
const char* NoDisplayHint();

// Draws the next frame (one headless step) offscreen at width x height and
// writes it as a PNG; false with one error line when it cannot.
bool PictureNextFrame(const std::string& path, int width = 540, int height = 960);

// Wires the UI into the presentation: its draw list drawn over the world,
// its texts measured with the real fonts (headless too). Idempotent.
void ConnectPresentation();
