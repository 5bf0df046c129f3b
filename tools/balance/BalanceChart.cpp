/*
 * Draws one picture from the per-level figures and saves it as a PNG. Write checks its input, the
 * fonts and the offscreen target, then fills a DrawList through the small helpers Box, Line and
 * Label, and finally renders that list in one frame. Coordinates are pixels with y growing
 * upwards, so kBottom is the height of the plot's lower edge. Order in the list matters, since
 * later commands cover earlier ones: grid, bars, star line, dots, axes.
 */
#include "tools/balance/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/TextRenderer.h"

namespace BalanceChart {
namespace {
constexpr int kWidth = 1280, kHeight = 640;
constexpr float kLeft = 90, kRight = 90, kBottom = 80, kTop = 100;

const Color kBackground = Color::Hex(0xFFFFFF);
const Color kInk = Color::Hex(0x222222);
const Color kGrid = Color::Hex(0xDDDDDD);
const Color kBar = Color::Hex(0x4A90D9);
const Color kStars = Color::Hex(0xD35400);
const Color kHalo = Color::Hex(0xFFFFFF);

void Box(DrawList& dl, float x, float y, float w, float h, const Color& c, float radius = 0) {
    DrawCommand& r = dl.Add(DrawCommand::Kind::Rect);
    r.rect = Rect(x, y, w, h);
    r.color = c;
    r.cornerRadius = radius;
}

// A straight line of `thickness` pixels from (x0, y0) to (x1, y1).
void Line(DrawList& dl, float x0, float y0, float x1, float y1, float thickness, const Color& c) {
    const float dx = x1 - x0, dy = y1 - y0;
    // The rect is laid flat around the midpoint with the line's full length, then turned. From (0,
    // 0) to (30, 40) the length is 50, the rect starts at x = 15 - 25 = -10, and the angle is
    // about 53 degrees.
    const float length = std::sqrt(dx * dx + dy * dy);
    DrawCommand& r = dl.Add(DrawCommand::Kind::Rect);
    r.rect = Rect((x0 + x1) * 0.5f - length * 0.5f, (y0 + y1) * 0.5f - thickness * 0.5f, length, thickness);
    r.color = c;
    // A positive angle turns the rect counter-clockwise in the y-up pixels.
    r.rotation = std::atan2(dy, dx) * 180.f / 3.14159265f;
}

void Label(DrawList& dl, const std::string& text, float x, float y, float w, float h, TextAlign align, float size,
           const Color& c, bool bold = false) {
    DrawCommand& t = dl.Add(DrawCommand::Kind::Text);
    t.rect = Rect(x, y, w, h);
    t.text = text;
    t.richText = false;
    t.fontSize = size;
    t.align = align;
    t.color = c;
    t.bold = bold;
}

std::string Number(const char* fmt, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}
}  // namespace

// Sets error only when it returns false. The cheap checks on levels and fonts come before the
// offscreen target is created.
bool Write(const std::vector<LevelStats>& levels, const std::string& title, const std::string& path, std::string& error) {
    if (levels.empty()) {
        error = "balance: no level to chart";
        return false;
    }
    if (!TextRenderer::Available()) {
        error = "balance: the chart needs the DejaVu fonts (Debian package fonts-dejavu-core) for its labels";
        return false;
    }
    OffscreenTarget target(kWidth, kHeight);
    if (!target.ok()) {
        error = "balance: cannot make an offscreen picture for the chart";
        return false;
    }
    // With the constants above the plot is 1100 by 460 pixels, its lower left corner at (90, 80).
    // Thirty levels get slots of about 36.7 pixels each.
    const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kBottom - kTop;
    const float x0 = kLeft, y0 = kBottom;
    const size_t n = levels.size();
    const float slot = plotW / static_cast<float>(n);

    DrawList dl;
    Label(dl, title, 0, kHeight - 50, kWidth, 40, TextAlign::MiddleCenter, 26, kInk, true);
    // Legend.
    Box(dl, kWidth * 0.5f - 230, kHeight - 84, 22, 16, kBar);
    Label(dl, "win rate (left axis)", kWidth * 0.5f - 200, kHeight - 92, 200, 32, TextAlign::MiddleLeft, 18, kInk);
    Line(dl, kWidth * 0.5f + 40, kHeight - 76, kWidth * 0.5f + 70, kHeight - 76, 4, kStars);
    Label(dl, "mean stars (right axis)", kWidth * 0.5f + 80, kHeight - 92, 240, 32, TextAlign::MiddleLeft, 18, kInk);

    // Grid and both axes' labels: 0..100 % on the left, 0..3 stars on the right.
    for (int i = 0; i <= 4; ++i) {
        // Grid lines lie 115 pixels apart; taking off half a pixel centres the one-pixel line on
        // its value. The star ticks below divide the same height by three, so they mostly fall
        // between grid lines.
        const float y = y0 + plotH * static_cast<float>(i) / 4.f;
        Box(dl, x0, y - 0.5f, plotW, 1, kGrid);
        Label(dl, std::to_string(i * 25) + " %", 0, y - 14, x0 - 10, 28, TextAlign::MiddleRight, 17, kInk);
    }
    for (int s = 0; s <= 3; ++s) {
        const float y = y0 + plotH * static_cast<float>(s) / 3.f;
        Box(dl, x0 + plotW, y - 0.5f, 8, 1, kStars);
        Label(dl, Number("%.0f", s) + " \xE2\x98\x85", x0 + plotW + 12, y - 14, kRight - 12, 28, TextAlign::MiddleLeft, 17, kStars);
    }

    // Bars of the win rate, one slot per level.
    const size_t labelEvery = std::max<size_t>(1, (n + 29) / 30);
    for (size_t i = 0; i < n; ++i) {
        const float cx = x0 + slot * (static_cast<float>(i) + 0.5f);
        const float h = plotH * static_cast<float>(levels[i].winRate());
        // Bars fill 70 % of their slot but never get thinner than two pixels, which keeps them
        // visible in a study of many levels. The corner radius shrinks with the width.
        const float bw = std::max(2.f, slot * 0.7f);
        // A level that was never won gets no bar at all.
        if (h > 0) Box(dl, cx - bw * 0.5f, y0, bw, h, kBar, std::min(4.f, bw * 0.2f));
        if (i % labelEvery == 0)
            Label(dl, std::to_string(levels[i].level), cx - slot, y0 - 34, slot * 2, 28, TextAlign::MiddleCenter, 16, kInk);
    }
    // The line of mean stars over the bars.
    auto starY = [&](size_t i) { return y0 + plotH * static_cast<float>(levels[i].meanStars() / 3.0); };
    // A white halo under it keeps it readable where it crosses the bars.
    for (const auto& [width, colour] : {std::pair{7.f, kHalo}, std::pair{3.f, kStars}})
        for (size_t i = 0; i + 1 < n; ++i)
            Line(dl, x0 + slot * (static_cast<float>(i) + 0.5f), starY(i), x0 + slot * (static_cast<float>(i) + 1.5f), starY(i + 1),
                 width, colour);
    // The dots mark the levels themselves, and with a single level, where there is no segment to
    // draw, they are all that shows the mean. A corner radius of half the side makes each box a
    // circle.
    for (size_t i = 0; i < n; ++i) {
        const float cx = x0 + slot * (static_cast<float>(i) + 0.5f);
        Box(dl, cx - 7, starY(i) - 7, 14, 14, kHalo, 7);
        Box(dl, cx - 5, starY(i) - 5, 10, 10, kStars, 5);
    }

    // Axes drawn last so the bars do not cover them.
    Box(dl, x0 - 1, y0, 2, plotH, kInk);
    Box(dl, x0 + plotW - 1, y0, 2, plotH, kStars);
    Box(dl, x0, y0 - 1, plotW, 2, kInk);
    Label(dl, "level", x0, 4, plotW, 30, TextAlign::MiddleCenter, 18, kInk, true);

    GraphicsDevice& dev = *target.device();
    dev.BeginFrame(kBackground);
    DrawListRenderer::Draw(dev, dl);
    dev.EndFrame();
    // Saving comes after EndFrame, once the frame is complete.
    if (!target.SavePNG(path)) {
        error = "balance: cannot write the chart to " + path;
        return false;
    }
    return true;
}

}  // namespace BalanceChart
