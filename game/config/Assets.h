// Where the authored data files live. The folder is, in this order: the one
// set with SetRoot (the --assets option), $CUPFALL_ASSETS, the first
// "assets" folder found next to the executable or in one of its parent
// folders (the build tree and an unpacked install both work), then the
// source tree's assets folder.
#pragma once
#include <string>

class Assets {
public:
    static void SetRoot(const std::string& directory);
    // The assets folder (resolved once, then kept).
    static std::string Root();
    // Root() + "/" + name: Assets::Path("skins.json").
    static std::string Path(const std::string& name);
    // Forget the resolved folder and any SetRoot (tests).
    static void Reset();
};
