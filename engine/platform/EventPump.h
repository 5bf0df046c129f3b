// Turns SDL's events into the engine's: the mouse and the first finger
// become the one pointer (screen pixels, origin bottom-left), keys go to
// Input, window resizes keep Screen in step with the drawable size.
#pragma once

struct SDL_Window;
struct SDL_Renderer;
class DebugPanel;

class EventPump {
public:
    EventPump(SDL_Window* window, SDL_Renderer* renderer, DebugPanel* panel) : m_Window(window), m_Renderer(renderer), m_Panel(panel) {}
    // Handles every pending event; false once the window was asked to close.
    bool Pump();
    // Reads the drawable size into Screen (after a resize or a DPI change).
    void SyncScreenSize();

private:
    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
    DebugPanel* m_Panel;
    long long m_Finger = -1;  // the finger acting as the pointer
    bool m_MouseHeld = false;
};
