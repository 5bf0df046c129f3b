#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/prefs/PlayerPrefs.h"

namespace {
int g_SyncedWrites = 0;

// The page's copy of the save folder to IndexedDB (web/pre.js), which
// coalesces copies asked for while one is under way.
void CopySaves() {
    g_SyncedWrites = PlayerPrefs::WriteCount();
    EM_ASM({
        if (Module.cupfallStoreSaves) Module.cupfallStoreSaves();
    });
}
}  // namespace

void WebPage::CanvasSize(int& width, int& height) {
    double w = 0, h = 0;
    width = 540;
    height = 960;
    if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w >= 1 && h >= 1) {
        width = static_cast<int>(std::lround(w));
        height = static_cast<int>(std::lround(h));
    }
}

void WebPage::AfterFrame() {
    // WriteCount starts again at 0 when a store is opened: any change counts.
    if (PlayerPrefs::WriteCount() != g_SyncedWrites && !PlayerPrefs::InBatch()) CopySaves();
}

void WebPage::SaveNow() {
    PlayerPrefs::Save();
    CopySaves();
}

// Called by the page on visibilitychange (hidden) and pagehide.
extern "C" EMSCRIPTEN_KEEPALIVE void cupfall_web_page_hidden() { WebPage::SaveNow(); }
#endif
