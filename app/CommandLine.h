// The command line of cupfall: every option, its value, and one clear error
// for anything it does not understand.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = false;
    int frames = -1;                 // headless: frames to run (-1: until the game quits)
    std::string logLevel = "info";
    std::string dataDir;             // "" = the default data directory
    std::optional<uint64_t> seed;    // tools and tests only
    bool dumpPrefs = false;
    std::string publisherSettings;   // optional designer's settings file
    std::string assetsDir;           // "" = found next to the executable
    std::string screenshot;          // write a PNG of the last frame, offscreen
    std::string scene;               // "" = the game; "demo" = the engine's testbed
    bool fullscreen = false;
    bool debugPanel = false;
    std::optional<int> quality;      // graphics quality level 0..4 for this run

    // Parses argv; false with `error` set on the first thing that is wrong.
    bool Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
};
