/*
 * Drains SDL's event queue once per Pump and passes each event on in a fixed order: the F1 toggle
 * first, then the debug panel, then the engine. Mouse and touch positions are converted to the
 * same screen pixels before they reach Input. m_MouseHeld and m_Finger remember which press is in
 * progress, so that moves and releases are matched to it across calls. SyncScreenSize must have
 * given Screen its size before positions can be converted.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/debug/DebugPanel.h"
#include "engine/input/Input.h"

namespace {
// Window points (top-left origin) to the engine's screen pixels (bottom-left origin).
Vector2 ToScreen(SDL_Window* w, float x, float y) {
    // Window points and pixels differ on high-DPI displays. In a 400 x 800 window with an 800 x
    // 1600 screen, (100, 200) becomes (200, 1600 - 400) = (200, 1200). The max keeps a zero-sized
    // window from dividing by zero.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(wh, 1));
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}
// Touch coordinates are 0..1 of the window.
Vector2 TouchToScreen(float nx, float ny) {
    return {nx * static_cast<float>(Screen::width()), (1.f - ny) * static_cast<float>(Screen::height())};
}
}  // namespace

void EventPump::SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    // A failed or empty size query leaves the last good size in place.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
    float ddpi = 0.f;
    int display = SDL_GetWindowDisplayIndex(m_Window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) Screen::SetDpi(ddpi);
}

bool EventPump::Pump() {
    SDL_Event e;
    // A close request does not end the loop: the remaining events are still handled, and false is
    // returned afterwards.
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // Tested before the panel sees the event, so F1 can close the panel even while it takes
        // the keyboard. Repeats are left out, or holding the key would make it flicker.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
            if (m_Panel) m_Panel->Toggle();
            continue;
        }
        if (m_Panel && m_Panel->ProcessEvent(e)) continue;
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) SyncScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches also arrive as synthetic mouse events; the finger path handles those.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                m_MouseHeld = true;
                Input::InjectPointerDown(ToScreen(m_Window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectPointerMove(ToScreen(m_Window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release passes only if its press did; one whose press went to the panel is
                // dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_MouseHeld) break;
                m_MouseHeld = false;
                Input::InjectPointerUp(ToScreen(m_Window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
                if (m_Finger >= 0) break;  // one finger is the pointer; others are ignored
                m_Finger = static_cast<long long>(e.tfinger.fingerId);
                Input::InjectPointerDown(TouchToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (static_cast<long long>(e.tfinger.fingerId) == m_Finger) Input::InjectPointerMove(TouchToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                // Lifting another finger changes nothing. Once the pointer finger is up, a finger
                // still resting on the screen does not take over; the next touch down does.
                if (static_cast<long long>(e.tfinger.fingerId) != m_Finger) break;
                m_Finger = -1;
                Input::InjectPointerUp(TouchToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) Input::InjectKeyDown(static_cast<int>(e.key.keysym.sym));
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND: {
                // Both events share this branch: going to the background pauses, and coming back
                // sends false.
                bool paused = e.type == SDL_APP_WILLENTERBACKGROUND;
                World::ForEachObject([paused](GameObject* g) {
                    for (auto& c : g->components())
                        if (!c->IsDestroying()) c->OnApplicationPause(paused);
                });
                break;
            }
            default: break;
        }
    }
    return open;
}
