#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/Input.h"
#include "engine/platform/DemoScene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        dir = fs::temp_directory_path() / ("cupfall_platform_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(PlatformTest, TheDemoScreenshotIsAPortraitPictureWithContent) {
    RegisterDemoScene();
    SceneManager::LoadScene("demo");
    std::string path = (dir / "demo.png").string();
    ASSERT_TRUE(RenderScreenshot(path, 150));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(img->w, 540);
    EXPECT_EQ(img->h, 960);
    // Not blank: many colours, and no single colour covers almost everything.
    std::set<uint32_t> colours;
    std::map<uint32_t, int> counts;
    for (int y = 0; y < img->h; y += 3)
        for (int x = 0; x < img->w; x += 3) {
            uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4);
            colours.insert(p);
            counts[p]++;
        }
    int most = 0;
    for (auto& [c, n] : counts) most = std::max(most, n);
    SDL_FreeSurface(img);
    EXPECT_GT(colours.size(), 200u);
    EXPECT_LT(most, (540 / 3) * (960 / 3) * 9 / 10);
}

TEST_F(PlatformTest, AScreenshotThatCannotBeWrittenSaysSo) {
    RegisterDemoScene();
    SceneManager::LoadScene("demo");
    LogCapture log;
    EXPECT_FALSE(RenderScreenshot((dir / "missing-folder" / "x.png").string(), 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing-folder"));
    EXPECT_FALSE(RenderScreenshot((dir / "y.png").string(), 0));
    EXPECT_FALSE(fs::exists(dir / "y.png"));
}

TEST_F(PlatformTest, WithoutADisplayTheWindowSuggestsHeadless) {
    const char* keep[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* k : keep)
        if (const char* v = std::getenv(k)) saved.emplace_back(k, v);
    for (const char* k : keep) ::unsetenv(k);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    testing::internal::CaptureStderr();
    int rc = RunWindowed(WindowOptions{});
    std::string err = testing::internal::GetCapturedStderr();
    ::unsetenv("SDL_VIDEODRIVER");
    for (auto& [k, v] : saved) ::setenv(k.c_str(), v.c_str(), 1);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The whole window path on SDL's dummy video driver: real events through the
// pump reach the pointer and press a UI button.
TEST_F(PlatformTest, MouseEventsThroughTheWindowPressAButton) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    RegisterDemoScene();
    SceneManager::LoadSceneNow("demo");
    Button* drop = nullptr;
    for (Button* b : FindObjectsOfType<Button>())
        if (b->gameObject()->name() == "Drop") drop = b;
    ASSERT_NE(drop, nullptr);
    int clicks = 0;
    drop->onClick.Add([&] { ++clicks; });
    // The button sits centred, 140 canvas units above the bottom of a 1080x1920 canvas: in a
    // 540x960 window that is x 270, y 960 - 70 (window points, y down).
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    SDL_InitSubSystem(SDL_INIT_EVENTS);  // keeps the queue alive between the two runs
    WindowOptions opt;
    opt.maxFrames = 3;
    ASSERT_EQ(RunWindowed(opt), 0);  // opens the window and lays the UI out once
    push(SDL_MOUSEBUTTONDOWN, 270, 890);
    push(SDL_MOUSEBUTTONUP, 270, 890);
    opt.maxFrames = 4;
    EXPECT_EQ(RunWindowed(opt), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(clicks, 1);
}

namespace {
// Counts the presses and releases the game sees.
class PressCounter : public Component {
public:
    int downs = 0, ups = 0;
    void Update() override {
        downs += Input::GetMouseButtonDown(0) ? 1 : 0;
        ups += Input::GetMouseButtonUp(0) ? 1 : 0;
    }
};
}  // namespace

// A quick tap on the debug panel, pressed and released within one frame (as
// a touch screen gives them), is the panel's from its very first frame: the
// game under it sees nothing, and the tapped option runs. A tap beside the
// panel is the game's.
TEST_F(PlatformTest, TheDebugPanelTakesAQuickTapOverIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<std::string> ran;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Option " + std::to_string(i);
        DebugOptions::Register(name, [&ran, name] { ran.push_back(name); });
    }
    auto* counter = GameObject::Create("Counter")->AddComponent<PressCounter>();
    auto tap = [](int x, int y) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x, e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x, e.button.y = y;
            }
            SDL_PushEvent(&e);
        }
    };
    SDL_InitSubSystem(SDL_INIT_EVENTS);  // keeps the queue alive between the runs
    WindowOptions opt;
    opt.debugPanel = true;
    opt.maxFrames = 3;
    tap(220, 320);  // on an option (the middle of the list), before the panel has drawn a single frame
    ASSERT_EQ(RunWindowed(opt), 0);
    EXPECT_EQ(counter->downs + counter->ups, 0) << "the tap reached the game through the panel";
    EXPECT_EQ(ran.size(), 1u) << "the quick tap did not click the option";
    tap(270, 900);  // below the panel
    EXPECT_EQ(RunWindowed(opt), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->ups, 1);
    EXPECT_EQ(ran.size(), 1u);
    for (int i = 0; i < 12; ++i) DebugOptions::Unregister("Option " + std::to_string(i));
}
