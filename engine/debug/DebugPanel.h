// The in-game debug options panel (Dear ImGui): a window listing every
// registered debug option as a button (text options with an edit box), shown
// with F1 or the --debug-panel option. It draws with a small backend of its
// own on SDL_RenderGeometry, so it works on any SDL renderer, software too.
#pragma once
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

class DebugPanel {
public:
    DebugPanel();
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    bool Init(SDL_Window* window, SDL_Renderer* renderer);
    void Shutdown();

    bool visible = false;
    void Toggle() { visible = !visible; }

    // Feeds an SDL event; true when the panel used it (the game should not see it).
    bool ProcessEvent(const SDL_Event& e);
    // Builds and draws the panel on the renderer (call after the frame's drawing, before present).
    void Draw(float deltaSeconds);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
