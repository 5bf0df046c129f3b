// The gallery: every screen registered with GalleryRegistry, in each of its
// states, pictured offscreen at one screen size, and a contact sheet of them
// all (index.html) in the output folder.
//
//   GalleryOptions o;
//   o.dir = "out";                 // out/Popup.png, out/LevelEnd_won.png, ..., out/index.html
//   o.registerScenes = [] { ... }; // the game's scenes, contributors and gallery states
//   int rc = GalleryTool::Run(o);  // 0 when every picture was written
//
// Each state is pictured on a fresh game: the engine and a temporary store
// are reset, the random source seeded, the launcher started and run until
// "game_01" shows its menu with the level built; then the state's own
// operations bring the screen into it, the screen settles for a moment, and
// one frame is drawn. A state that cannot be reached is one error line
// naming the screen, the state and why; the others are still pictured.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct GalleryOptions {
    std::string dir;
    uint64_t seed = 1;
    int width = 1080;
    int height = 1920;
    // Adds the game's scenes, contributors and gallery states (called again
    // before every picture, after the engine has been reset).
    std::function<void()> registerScenes;
    // How long a screen settles after its state is reached, seconds.
    float settleSeconds = 0.6f;
};

class GalleryTool {
public:
    static int Run(const GalleryOptions& options);
};
