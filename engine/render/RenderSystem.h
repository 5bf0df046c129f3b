// Draws each frame: the camera's background, the world's renderers far to
// near (shadows first within each depth), then the screen-space overlay (the
// UI's draw list) on top. Without a graphics device (headless) it draws
// nothing and costs nothing; renderers still simulate (particles, trails).
#pragma once
#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"

class RenderSystem {
public:
    // Hooks the render phase into the engine's frame (idempotent).
    static void Install();
    // Where frames are drawn; null = nowhere.
    static void SetDevice(GraphicsDevice* device);
    static GraphicsDevice* device();
    // The screen-space list drawn over the world each frame (the UI's).
    static void SetOverlaySource(std::function<const DrawList*()> source);
    // Extra drawing after the overlay (the debug panel).
    static void SetAfterOverlay(std::function<void(GraphicsDevice&)> fn);

    // Draws one frame into the device now (the engine's render phase calls it).
    static void RenderFrame();
    // What the last frame cost: draw calls, vertices, renderers drawn (a
    // batch counts once) and the render phase's CPU time apart from the
    // rasteriser (the debug panel's drawing after the overlay is not counted).
    static const RenderStats& lastFrame();
};
