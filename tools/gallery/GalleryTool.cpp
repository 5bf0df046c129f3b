/*
 * Pictures registered screen states one by one and writes a web page that shows them. Run opens a
 * temporary store and copies the list of states; for each, FreshGame rebuilds the game up to its
 * menu, the state's stage function brings the screen up, and one frame is saved as a PNG. Engine,
 * input, store and registry are shared by the whole process, so the order of reset, registration,
 * launch and staging matters.
 */
#include "tools/gallery/GalleryTool.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GalleryRegistry.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/level/LevelManager.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    std::string screen, state, file;
    // Stays false for a picture that failed or was not attempted; WriteIndex then shows a box in
    // its place.
    bool ok = false;
};

// Makes text fit for element content and double-quoted attributes. Each input character is looked
// at once, so the ampersand in a replacement is not escaped again: "a<b" becomes "a&lt;b".
std::string Html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

bool WaitForMenu() {
    Engine::RunHeadlessUntil(
        [] {
            // Both instances are tested first because they can be null while scenes are still
            // loading. The limit of 20 * 60 is 1200 frames, or 20 s at 60 frames a second.
            GeneralManager* g = GeneralManager::Instance();
            LevelManager* lm = LevelManager::Instance();
            return g && lm && g->State() == GameState::Menu && lm->FinalBallBucket && !SceneManager::IsLoadPending();
        },
        20 * 60);
    GeneralManager* g = GeneralManager::Instance();
    return g && g->State() == GameState::Menu;
}

// A fresh game in its menu: engine, input and store cleared, the source seeded.
bool FreshGame(const GalleryOptions& o, std::string& error) {
    Engine::Reset();
    Input::Reset();
    ScriptedPointer::Clear();
    Time::SetTimeScale(1.f);
    PlayerPrefs::DeleteAll();
    // Seeded anew for every picture, so random numbers drawn for one do not change the next.
    Random::InitState(o.seed);
    // registerScenes runs again for every picture, so the earlier contributors are dropped first.
    GameScenes::ClearContributors();
    if (o.registerScenes) o.registerScenes();
    Screen::SetSize(o.width, o.height);
    ConnectPresentation();
    // Comes last, once the store, seed, contributors and screen size it starts from are in place.
    GameScenes::StartLauncher();
    if (!WaitForMenu()) {
        error = "the game scene did not reach its menu within 20 s";
        return false;
    }
    return true;
}

void WriteIndex(const GalleryOptions& o, const std::vector<Shot>& shots) {
    std::ofstream html(fs::path(o.dir) / "index.html");
    html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Cupfall screens</title>\n"
         << "<style>body{font-family:sans-serif;background:#222;color:#eee;margin:24px}"
         << "figure{display:inline-block;margin:12px;vertical-align:top;text-align:center}"
         << "img{width:270px;border:1px solid #555;background:#000}figcaption{margin-top:6px}"
         << ".missing{width:270px;height:120px;border:1px dashed #a55;color:#f88;line-height:120px}</style>\n"
         << "</head><body>\n<h1>Cupfall screens, " << o.width << "x" << o.height << "</h1>\n";
    for (const Shot& s : shots) {
        // Screen "LevelEnd" in state "won" gives "LevelEnd — won"; an unnamed state leaves the
        // screen name alone.
        const std::string caption = s.state.empty() ? s.screen : s.screen + " — " + s.state;
        html << "<figure>";
        if (s.ok) html << "<a href=\"" << Html(s.file) << "\"><img src=\"" << Html(s.file) << "\" alt=\"" << Html(caption) << "\"></a>";
        else html << "<div class=\"missing\">not pictured</div>";
        html << "<figcaption>" << Html(caption) << "</figcaption></figure>\n";
    }
    html << "</body></html>\n";
}

}  // namespace

int GalleryTool::Run(const GalleryOptions& o) {
    std::error_code ec;
    fs::create_directories(o.dir, ec);
    if (ec || !fs::is_directory(o.dir)) {
        Debug::LogError("Gallery: cannot make the folder " + o.dir + (ec ? ": " + ec.message() : ""));
        return 1;
    }
    // A store of its own, in a temporary folder: the player's save is never touched.
    std::string tmpl = (fs::temp_directory_path() / "cupfall-gallery-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
    // null character.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()) || !PlayerPrefs::Open(buf.data())) {
        Debug::LogError("Gallery: cannot open a temporary settings store under " + fs::temp_directory_path().string());
        return 1;
    }
    const std::string dataDir = buf.data();

    // The list of pictures, taken once: registering again replaces the entries.
    GameScenes::ClearContributors();
    GalleryRegistry::Clear();
    if (o.registerScenes) o.registerScenes();
    // Holds copies of the names, not pointers to entries, because the registration before each
    // picture replaces those entries.
    std::vector<Shot> shots;
    for (const GalleryEntry& e : GalleryRegistry::Entries())
        for (const GalleryState& s : e.states) shots.push_back({e.screen, s.name, GalleryRegistry::FileName(e.screen, s.name)});

    OffscreenTarget target(o.width, o.height);
    // A target that cannot be made counts as a failure, and the loop below then stops at its first
    // picture.
    int failures = target.ok() ? 0 : 1;
    for (Shot& shot : shots) {
        if (!target.ok()) break;
        const std::string what = shot.state.empty() ? shot.screen : shot.screen + " (" + shot.state + ")";
        std::string error;
        bool ok = FreshGame(o, error);
        // Looked up by name only after FreshGame, which has registered the states again; a pointer
        // from before could be stale.
        const GalleryState* state = nullptr;
        for (const GalleryEntry& e : GalleryRegistry::Entries())
            for (const GalleryState& s : e.states)
                if (e.screen == shot.screen && s.name == shot.state) state = &s;
        if (ok && (!state || !state->stage)) {
            error = "its state is no longer registered";
            ok = false;
        }
        // The short circuit keeps stage from running without a menu or with a null state.
        ok = ok && state->stage(error);
        if (ok) {
            // Seconds become frames at 60 a second, rounded to the nearest: 0.6 s gives 36.5, cut
            // to 36.
            Engine::RunHeadless(static_cast<int>(o.settleSeconds * 60.f + 0.5f));
            // The device is attached for the one frame that is saved and detached before the next
            // reset.
            RenderSystem::SetDevice(target.device());
            Engine::StepHeadless();
            RenderSystem::SetDevice(nullptr);
            const std::string path = (fs::path(o.dir) / shot.file).string();
            ok = target.SavePNG(path);
            if (!ok) error = "cannot write " + path;
            else Debug::Log("Gallery: " + what + " -> " + path);
        }
        if (!ok) {
            Debug::LogError("Gallery: " + what + ": " + error);
            ++failures;
        }
        shot.ok = ok;
    }
    // Written after failures too, so the page also shows which pictures are missing.
    WriteIndex(o, shots);
    Debug::Log("Gallery: " + std::to_string(shots.size() - static_cast<size_t>(failures)) + " of " +
               std::to_string(shots.size()) + " pictures, index at " + (fs::path(o.dir) / "index.html").string());

    ScriptedPointer::Clear();
    Engine::Reset();
    // The store is closed before its folder is removed. Passing ec keeps a failed removal from
    // throwing, and the exit code does not depend on it.
    PlayerPrefs::Close();
    fs::remove_all(dataDir, ec);
    // An empty list also returns 1, since nothing was pictured.
    return failures == 0 && !shots.empty() ? 0 : 1;
}
