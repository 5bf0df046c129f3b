// Screen-space drawing commands. The UI toolkit fills a DrawList each frame
// (canvases, world-space canvases projected through the camera); the
// renderer draws it on top of the world. Coordinates are pixels, origin at
// the bottom-left corner, y up, like every screen coordinate of the engine.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct DrawCommand {
    enum class Kind { Rect, Image, Text, PushClip, PopClip } kind = Kind::Rect;
    Rect rect;                     // pixels
    Color color = Color::white();
    float cornerRadius = 0.f;      // Rect and Image: rounded corners, pixels
    // Rect and Image: a vertical gradient instead of the flat `color` (both
    // colours final, tint and alpha applied), and a border drawn inside the
    // edge, following the corners. A gauge (fill below 1) draws no border.
    bool gradient = false;
    Color gradientTop = Color::white();
    Color gradientBottom = Color::white();
    Color borderColor = Color::clear();
    float borderWidth = 0.f;       // pixels
    std::string sprite;            // Image: sprite name ("" = plain colour)
    float fillAmount = 1.f;        // Image: 0..1 share shown (gauges)
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;            // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    float rotation = 0.f;          // degrees, about the rect's centre
    // Text.
    std::string text;              // may hold rich-text tags
    float fontSize = 36.f;         // pixels
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool richText = true;
    bool wordWrap = false;         // break lines at spaces to fit rect.width
    Color outlineColor = Color::clear();
    float outlineWidth = 0.f;      // pixels
};

struct DrawList {
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
    DrawCommand& Add(DrawCommand::Kind k) { commands.push_back({}); commands.back().kind = k; return commands.back(); }
};
