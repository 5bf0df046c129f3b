// The screens' picture book: each screen registers, next to its own code,
// the typical states it can be brought into (won, lost, a list full or
// empty ...), and the gallery tool (`cupfall --gallery DIR`) pictures every
// state of every screen offscreen and writes a contact sheet.
//
//   GalleryRegistry::Register("LevelEnd", {
//       {"won",  [](std::string& error) { ...win the level through its own operations...; return true; }},
//       {"lost", [](std::string& error) { ...; return true; }},
//   });
//
// A state's `stage` runs in a freshly loaded game scene that has reached its
// menu; it brings the screen into that state through the screen's own
// operations (no mock-ups), running headless frames as it needs, and returns
// false with `error` set when it could not. The tool lets the screen settle
// for a moment, then takes the picture. A state named "" is the screen's only
// state (its picture is `<Name>.png`; otherwise `<Name>_<state>.png`).
#pragma once
#include <functional>
#include <string>
#include <vector>

struct GalleryState {
    std::string name;
    std::function<bool(std::string& error)> stage;
};

struct GalleryEntry {
    std::string screen;
    std::vector<GalleryState> states;
};

class GalleryRegistry {
public:
    // Adds a screen, or replaces the states of one already registered.
    static void Register(const std::string& screen, std::vector<GalleryState> states);
    // Every screen in the order registered.
    static const std::vector<GalleryEntry>& Entries();
    // The picture's file name of a state, without the folder: "Popup.png", "LevelEnd_won.png".
    static std::string FileName(const std::string& screen, const std::string& state);
    static void Clear();
};
