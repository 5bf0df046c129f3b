// cupfall: the game, its headless mode and its designer tools.
#include <cstdio>
#include "engine/core/Log.h"
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/core/DateTime.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/publishing/Tavlor.h"
#include "tools/autoplay/AutoplayRunner.h"
#include "tools/autoplay/AutoplayTool.h"
#include "tools/balance/BalanceTool.h"
#include "tools/balance/BalanceWorker.h"
#include "tools/gallery/GalleryTool.h"

namespace {
AudioStartup Silent() {
    AudioStartup a;
    a.openDevice = false;
    return a;
}

void Shutdown() {
    Engine::NotifyQuit();
    Engine::Reset();
    Audio::Shutdown();
    PlayerPrefs::Save();
    PlayerPrefs::Close();
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!cl.Parse(argc, argv, error) || !cl.CheckOutputs(error)) {
        Debug::PrintError(error);
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    LogLevel level = LogLevel::Info;
    Debug::ParseLevel(cl.logLevel, level);
    Debug::SetLevel(level);
    if (cl.seed) Random::InitState(*cl.seed);
    if (cl.now) {
        DeviceClock::SetRunning(*cl.now);
        Debug::Log("Device clock set to " + DateTime::Now().ToString() + " local time; it runs on from there");
    }

    // A balance study: the runs go to copies of this program (--balance-worker),
    // each run in its own temporary store; the player's save is never opened.
    if (cl.balance) {
        BalanceOptions o;
        o.levels = cl.balanceLevels;
        o.runs = cl.runs;
        o.jobs = cl.jobs;
        o.csv = cl.csv;
        o.chart = cl.chart;
        o.shard = cl.shard;
        o.baseSeed = cl.seed.value_or(0);
        o.takeOffers = cl.takeOffers;
        std::vector<std::string> args = {"--balance-worker", "--log-level", cl.logLevel == "debug" ? "debug" : "error"};
        if (!cl.assetsDir.empty()) args.insert(args.end(), {"--assets", cl.assetsDir});
        if (!cl.publisherSettings.empty()) args.insert(args.end(), {"--publisher-settings", cl.publisherSettings});
        if (cl.takeOffers) args.push_back("--take-offers");
        return BalanceTool::Run(o, WorkerPool::SpawnSelf(args), stdout);
    }
    if (cl.balanceWorker) {
        if (!GameSetup::Prepare(cl, error)) {
            if (!error.empty()) Debug::PrintError(error);
            return 1;
        }
        Application::SetHeadless(true);
        Audio::Startup(Silent());
        // Taking the offers needs adverts to watch: the test adverts.
        if (cl.takeOffers) {
            PublisherSettings settings = Tavlor::Settings();
            settings.TestAds = true;
            Tavlor::SetSettings(settings);
        }
        int rc = BalanceWorker::Main(
            [&cl] {
                std::string again;
                GameSetup::RegisterScenes(cl, again);
            },
            cl.takeOffers);
        Engine::Reset();
        Audio::Shutdown();
        return rc;
    }

    // The gallery pictures the screens on a store of its own.
    if (!cl.gallery.empty()) {
        if (!GameSetup::Prepare(cl, error)) {
            if (!error.empty()) Debug::PrintError(error);
            return 1;
        }
        Application::SetHeadless(true);
        Audio::Startup(Silent());
        GalleryOptions o;
        o.dir = cl.gallery;
        o.seed = cl.seed.value_or(1);
        o.width = cl.galleryWidth;
        o.height = cl.galleryHeight;
        o.registerScenes = [&cl] {
            std::string again;
            GameSetup::RegisterScenes(cl, again);
        };
        int rc = GalleryTool::Run(o);
        Audio::Shutdown();
        return rc;
    }

    // The built-in player and the level listing keep their own store.
    if (cl.autoplay || cl.dumpLevel) {
        if (!GameSetup::Prepare(cl, error)) {
            if (!error.empty()) Debug::PrintError(error);
            return 1;
        }
        Application::SetHeadless(true);
        Audio::Startup(Silent());
        AutoplayTool::Settings tool;
        tool.dataDir = cl.dataDir;
        tool.seed = cl.seed.value_or(1);
        tool.levels = cl.levels;
        tool.json = cl.json;
        tool.level = cl.level.value_or(0);
        tool.registerScenes = [&cl] {
            std::string again;
            GameSetup::RegisterScenes(cl, again);
        };
        if (!cl.screenshot.empty()) {
            // Pictures of each level's end: as it ends, and once what the
            // final bucket let go has had time to leave the picture.
            std::error_code ec;
            std::filesystem::create_directories(cl.screenshot, ec);
            tool.atLevelEnd = [&cl, played = 0](const LevelRunResult& r) mutable {
                char name[80];
                ++played;
                std::snprintf(name, sizeof name, "/%02d-level-%03d-end.png", played, r.level);
                PictureNextFrame(cl.screenshot + name);
                Engine::RunHeadless(90);
                std::snprintf(name, sizeof name, "/%02d-level-%03d-after.png", played, r.level);
                PictureNextFrame(cl.screenshot + name);
            };
        }
        int rc = cl.dumpLevel ? AutoplayTool::DumpLevel(tool) : AutoplayTool::Autoplay(tool);
        Engine::Reset();
        Audio::Shutdown();
        return rc;
    }

    std::string dataDir = cl.dataDir.empty() ? PlayerPrefs::DefaultDirectory() : cl.dataDir;
    if (cl.dumpPrefs) {
        // A read: a folder without a store has nothing stored, and stays without one.
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(dataDir) / "prefs.sqlite", ec)) {
            std::printf("{}\n");
            return 0;
        }
        // A snapshot: read-only, beside a running game, and never moving a damaged file.
        bool read = PlayerPrefs::OpenSnapshot(dataDir);
        if (read) std::printf("%s\n", PlayerPrefs::ToJson().c_str());
        PlayerPrefs::Close();
        return read ? 0 : 1;
    }
    // A window run with no display says so in one line, before the sound
    // device and the video drivers print their own complaints.
    if (cl.screenshot.empty() && !cl.headless && !DisplayAvailable()) {
        Debug::PrintError(NoDisplayHint());
        return 1;
    }
    // One game owns a data folder at a time; the second says so (one line) and stops.
    if (!PlayerPrefs::Open(dataDir) && PlayerPrefs::LastOpenProblem() == PlayerPrefs::OpenProblem::Locked) return 1;

    if (!GameSetup::Prepare(cl, error)) {
        if (!error.empty()) Debug::PrintError(error);
        PlayerPrefs::Close();
        return 1;
    }

    int rc = 0;
    if (!cl.screenshot.empty()) {
        // Offscreen: needs no display.
        Application::SetHeadless(true);
        Audio::Startup(Silent());
        GameSetup::StartFirstScene(cl);
        if (!RenderScreenshot(cl.screenshot, cl.frames >= 0 ? cl.frames : 120)) rc = 1;
    } else if (cl.headless) {
        Application::SetHeadless(true);
        Audio::Startup(Silent());
        GameSetup::StartFirstScene(cl);
        if (cl.frames >= 0) Engine::RunHeadless(cl.frames);
        else Engine::RunHeadlessUntil([] { return false; }, INT32_MAX);
    } else {
        Application::SetHeadless(false);
        Audio::Startup();
        GameSetup::StartFirstScene(cl);
        WindowOptions w;
        w.fullscreen = cl.fullscreen;
        w.debugPanel = cl.debugPanel;
        w.maxFrames = cl.frames;
        rc = RunWindowed(w);
    }
    Shutdown();
    return rc;
}
