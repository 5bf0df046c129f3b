/*
 * Finds the assets folder on first use and keeps the answer in file-level state until Reset or
 * SetRoot changes it.
 */
#include "game/config/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string g_Root;
bool g_Resolved = false;

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string Resolve() {
    // An empty variable counts as unset; a non-empty one is taken without checking that the folder
    // exists.
    if (const char* env = std::getenv("CUPFALL_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (IsDirectory(dir / "assets")) return (dir / "assets").string();
            if (IsDirectory(dir / "share/cupfall/assets")) return (dir / "share/cupfall/assets").string();
            // The parent of the root path is the root itself, so without this break the climb
            // would never end.
            if (dir == dir.root_path()) break;
        }
    }
#ifdef CUPFALL_SOURCE_ASSETS
    if (IsDirectory(CUPFALL_SOURCE_ASSETS)) return CUPFALL_SOURCE_ASSETS;
#endif
    return "assets";
}
}  // namespace

void Assets::SetRoot(const std::string& directory) {
    g_Root = directory;
    // A separate flag, not an empty string, marks the root as settled, so even an empty directory
    // set here is kept.
    g_Resolved = true;
}

std::string Assets::Root() {
    if (!g_Resolved) {
        g_Root = Resolve();
        g_Resolved = true;
    }
    return g_Root;
}

std::string Assets::Path(const std::string& name) { return (fs::path(Root()) / name).string(); }

void Assets::Reset() {
    g_Root.clear();
    g_Resolved = false;
}
