// Draws a screen-space DrawList (the UI) on a graphics device: rounded
// rectangles, images with fill amounts (gauges), rich text, and clipping.
#pragma once
#include "engine/render/DrawList.h"

class GraphicsDevice;

class DrawListRenderer {
public:
    static void Draw(GraphicsDevice& device, const DrawList& list);
    static void DrawCommandOn(GraphicsDevice& device, const DrawCommand& cmd);
};
