/*
 * Keeps one process-wide list of screens and their states; Register searches it by exact name, so
 * a screen registered again keeps its place in the order.
 */
#include "engine/ui/GalleryRegistry.h"

#include <utility>

namespace {
// Built on first use, so registering works even during static initialisation.
std::vector<GalleryEntry>& List() {
    static std::vector<GalleryEntry> list;
    return list;
}
}  // namespace

void GalleryRegistry::Register(const std::string& screen, std::vector<GalleryState> states) {
    for (GalleryEntry& e : List())
        if (e.screen == screen) {
            e.states = std::move(states);
            return;
        }
    List().push_back({screen, std::move(states)});
}

const std::vector<GalleryEntry>& GalleryRegistry::Entries() { return List(); }

std::string GalleryRegistry::FileName(const std::string& screen, const std::string& state) {
    return state.empty() ? screen + ".png" : screen + "_" + state + ".png";
}

void GalleryRegistry::Clear() { List().clear(); }
