#include "engine/platform/Platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugPanel.h"
#include "engine/platform/EventPump.h"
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
    SdlWindow w;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height, flags);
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

    Application::SetHeadless(false);
    GraphicsDevice device(w.renderer);
    DebugPanel panel;
    panel.Init(w.window, w.renderer);
    panel.visible = opt.debugPanel;
    EventPump pump(w.window, w.renderer, &panel);
    pump.SyncScreenSize();

    ConnectPresentation();
    RenderSystem::SetDevice(&device);
    float lastDelta = 1.f / 60.f;
    RenderSystem::SetAfterOverlay([&panel, &lastDelta](GraphicsDevice&) { panel.Draw(lastDelta); });

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    int appliedSleep = 0;
    int frames = 0;
    SDL_EnableScreenSaver();
    while (!Engine::QuitRequested()) {
        if (!pump.Pump()) break;
        ApplySleepTimeout(appliedSleep);
        Uint64 now = SDL_GetPerformanceCounter();
        // A frame after a stall (a dragged window, a breakpoint) counts as a tenth of a second at most.
        float dt = std::min(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq)), 0.1f);
        last = now;
        lastDelta = dt;
        Engine::RunFrame(dt, static_cast<double>(now - start) / static_cast<double>(freq));
        SDL_RenderPresent(w.renderer);
        if (opt.maxFrames > 0 && ++frames >= opt.maxFrames) break;

        // Hold the target frame rate when vsync does not (or runs faster).
        int target = Application::targetFrameRate();
        if (target > 0) {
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
    Engine::NotifyQuit();
    RenderSystem::SetAfterOverlay(nullptr);
    RenderSystem::SetDevice(nullptr);
    panel.Shutdown();
    SDL_EnableScreenSaver();
    return 0;
}
