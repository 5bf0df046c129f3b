// The command line of cupfall: every option, its value, and one clear error
// for anything it does not understand.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/BalancePlan.h"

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
    bool batching = true;            // --batching on|off: the level's mesh batching
    bool autoplay = false;           // the built-in player plays (with --headless)
    std::string levelsText;          // --levels as given ("12", or a range for tools that take one)
    int levels = 1;                  // --autoplay: levels to play in a row
    bool json = false;               // --autoplay: one JSON line per level and a summary line
    bool dumpLevel = false;          // print the level the generator builds, as JSON, and exit
    std::optional<int> level;        // --dump-level: the level number (default: the stored one)
    bool balance = false;            // play levels many times over on worker processes and report
    LevelRange balanceLevels;        // --balance: the levels A-B (--levels)
    int runs = 20;                   // --balance: runs of each level
    int jobs = 0;                    // --balance: worker processes (0 = one per core)
    std::string csv;                 // --balance: write the table as CSV here
    std::string chart;               // --balance: draw the win rate and stars per level as a PNG here
    Shard shard;                     // --balance: this machine's share of the runs
    bool balanceWorker = false;      // internal: a worker process of --balance
    bool takeOffers = false;         // --balance: the built-in player takes every extra-ball video (test adverts on)
    std::optional<int64_t> now;      // --now: the device clock starts at this instant (unix seconds) and runs on
    std::string gallery;             // picture every registered screen's states into this folder and exit
    int galleryWidth = 1080;         // --gallery-size WxH: the offscreen screen of the gallery
    int galleryHeight = 1920;

    // Parses argv; false with `error` set on the first thing that is wrong.
    bool Parse(int argc, char** argv, std::string& error);
    // The output paths (--csv, --chart, --screenshot, --gallery) can be
    // written, checked before any work starts; false with one line naming
    // the option and the path.
    bool CheckOutputs(std::string& error) const;
    static std::string Usage();
};
