#include "engine/platform/Platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugPanel.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/WebPage.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

void ConnectPresentation() {
    RenderSystem::Install();
    RenderSystem::SetOverlaySource([]() -> const DrawList* { return &UI::FrameDrawList(); });
    if (TextRenderer::Available())
        Text::SetMeasure([](const std::string& s, float size, bool bold) { return TextRenderer::Measure(s, size, bold); });
}

bool RenderScreenshot(const std::string& path, int frames, int width, int height) {
    if (frames < 1) {
        Debug::LogError(Format("Screenshot: --frames must be at least 1, got {0}", frames));
        return false;
    }
    OffscreenTarget target(width, height);
    if (!target.ok()) return false;
    Screen::SetSize(width, height);
    ConnectPresentation();
    // Every frame but the last runs without drawing; only the last is pictured.
    RenderSystem::SetDevice(nullptr);
    if (frames > 1) Engine::RunHeadless(frames - 1);
    RenderSystem::SetDevice(target.device());
    Engine::StepHeadless();
    RenderSystem::SetDevice(nullptr);
    if (!target.SavePNG(path)) return false;
    Debug::Log(Format("Screenshot written: {0} ({1}x{2}, {3} frames)", path, width, height, frames));
    return true;
}

bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
#else
    return true;
#endif
}

const char* NoDisplayHint() {
    return "cannot open a window (no display found); run with --headless, or --screenshot out.png to render offscreen";
}

bool PictureNextFrame(const std::string& path, int width, int height) {
    OffscreenTarget target(width, height);
    if (!target.ok()) return false;
    const int w = Screen::width(), h = Screen::height();
    Screen::SetSize(width, height);
    ConnectPresentation();
    GraphicsDevice* before = RenderSystem::device();
    RenderSystem::SetDevice(target.device());
    Engine::StepHeadless();
    RenderSystem::SetDevice(before);
    if (w > 0 && h > 0) Screen::SetSize(w, h);
    return target.SavePNG(path);
}

namespace {
struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void ApplySleepTimeout(int& applied) {
    int want = Screen::sleepTimeout();
    if (want == applied) return;
    applied = want;
    if (want == Screen::NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

// What the window's frames use. On the desktop it lives in RunWindowed's
// loop; in the browser the page's own frame loop calls Frame(), and the run
// outlives RunWindowed, whose stack the browser unwinds.
struct WindowRun {
    SdlWindow w;
    std::unique_ptr<GraphicsDevice> device;
    DebugPanel panel;
    std::unique_ptr<EventPump> pump;
    float lastDelta = 1.f / 60.f;
    Uint64 freq = 1, start = 0, last = 0, frameStart = 0;
    int appliedSleep = 0;
    int frames = 0;
    int maxFrames = -1;

    void Begin(const WindowOptions& opt) {
        Application::SetHeadless(false);
        device = std::make_unique<GraphicsDevice>(w.renderer);
        panel.Init(w.window, w.renderer);
        panel.visible = opt.debugPanel;
        pump = std::make_unique<EventPump>(w.window, w.renderer, &panel);
        pump->SyncScreenSize();
        ConnectPresentation();
        RenderSystem::SetDevice(device.get());
        RenderSystem::SetAfterOverlay([this](GraphicsDevice&) { panel.Draw(lastDelta); });
        freq = SDL_GetPerformanceFrequency();
        start = last = SDL_GetPerformanceCounter();
        maxFrames = opt.maxFrames;
        SDL_EnableScreenSaver();
    }

    // One frame: the events, the engine's step and the picture. False once
    // the run is over (the window closed, the game quit, --frames reached).
    bool Frame() {
        if (Engine::QuitRequested() || !pump->Pump()) return false;
        ApplySleepTimeout(appliedSleep);
        frameStart = SDL_GetPerformanceCounter();
        // A frame after a stall (a dragged window, a breakpoint, a hidden tab) counts as a tenth of a second at most.
        float dt = std::min(static_cast<float>(static_cast<double>(frameStart - last) / static_cast<double>(freq)), 0.1f);
        last = frameStart;
        lastDelta = dt;
        Engine::RunFrame(dt, static_cast<double>(frameStart - start) / static_cast<double>(freq));
        SDL_RenderPresent(w.renderer);
        if (maxFrames > 0 && ++frames >= maxFrames) return false;
        return !Engine::QuitRequested();
    }

    void End() {
        Engine::NotifyQuit();
        RenderSystem::SetAfterOverlay(nullptr);
        RenderSystem::SetDevice(nullptr);
        panel.Shutdown();
        SDL_EnableScreenSaver();
    }
};

#ifdef __EMSCRIPTEN__
WindowRun* g_WebRun = nullptr;
int g_WebSwapInterval = 1;

void WebFrame() {
    if (!g_WebRun->Frame()) {
        emscripten_cancel_main_loop();
        g_WebRun->End();
        WebPage::AfterFrame();
        delete g_WebRun;
        g_WebRun = nullptr;
        return;
    }
    WebPage::AfterFrame();
    // The browser paces the frames at the display's rate; a lower target
    // rate draws every second (third, ...) display frame.
    int target = Application::targetFrameRate();
    int interval = target > 0 && target < 60 ? std::max(1, (60 + target / 2) / target) : 1;
    if (interval != g_WebSwapInterval) {
        g_WebSwapInterval = interval;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }
}
#endif
}  // namespace

int RunWindowed(const WindowOptions& opt) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::PrintError(std::string("cannot open a window (") + SDL_GetError() +
                          "); run with --headless, or --screenshot out.png to render offscreen");
        return 1;
    }
    // With no display SDL quietly falls back to an invisible window; unless
    // that was asked for (SDL_VIDEODRIVER), say there is no display instead.
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
            Debug::PrintError(NoDisplayHint());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return 1;
        }
    }
    auto run = std::make_unique<WindowRun>();
    SdlWindow& w = run->w;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = opt.width, height = opt.height;
#ifdef __EMSCRIPTEN__
    // The page lays the canvas out (portrait, inside the safe areas); the
    // window takes its size, and its pixels are the device's.
    WebPage::CanvasSize(width, height);
#else
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    w.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w.window) {
        Debug::PrintError(std::string("cannot open a window (") + SDL_GetError() +
                          "); run with --headless, or --screenshot out.png to render offscreen");
        return 1;
    }
    SDL_SetWindowMinimumSize(w.window, 180, 320);
    Uint32 rflags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (opt.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    w.renderer = SDL_CreateRenderer(w.window, -1, rflags);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) {
        Debug::PrintError(std::string("cannot draw in the window (") + SDL_GetError() + "); run with --headless");
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Debug::LogVerbose(Format("Window renderer: {0}{1}", info.name ? info.name : "?", vsynced ? ", vsync" : ""));

    run->Begin(opt);
#ifdef __EMSCRIPTEN__
    // The browser calls the frames; nothing here waits. This call does not
    // return: the browser unwinds the stack and the run lives on.
    g_WebRun = run.release();
    emscripten_set_main_loop(WebFrame, 0, 1);
    return 0;
#else
    while (run->Frame()) {
        // Hold the target frame rate when vsync does not (or runs faster).
        int target = Application::targetFrameRate();
        if (target > 0) {
            const Uint64 freq = run->freq, now = run->frameStart;
            double period = 1.0 / target;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            if (spent < period) {
                double rest = period - spent;
                if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
                while (static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq) < period) {
                }
            }
        }
    }
    run->End();
    return 0;
#endif
}
