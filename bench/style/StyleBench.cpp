// What styles cost a frame: a list screen of about 300 elements (60 cards,
// each a panel with a coin icon, a name, a price and a badge) built from
// definitions, on SDL's software renderer at 540x960.
//
//   plain       no element names a theme type (the baseline)
//   styled      every element names one; nothing changes between frames
//   editing     every element names one and the theme changes every frame
//               (a designer dragging a slider in the theme editor)
//
// Each case is split into styling and layout (the UI's late update: restyle,
// then lay out) and drawing (draw list and render; styled panels carry a
// gradient, a border and soft corners). The last lines print each case
// beside the plain one, run in the same process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTheme.h"

namespace {
constexpr int kW = 540, kH = 960, kCards = 60;
enum Mode { kPlain = 0, kStyled = 1, kEditing = 2 };
const char* kNames[] = {"plain", "styled", "editing"};

struct Split {
    double update = 0, draw = 0;
};
std::map<int, Split> g_Results;
using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

UiTheme::Type Make(const std::string& name, const std::string& base, void (*set)(UiStyle&), std::initializer_list<UiStyleField> fields) {
    UiTheme::Type t{.name = name, .base = base};
    set(t.style);
    for (UiStyleField f : fields) t.style.MarkSet(f);
    return t;
}

void InstallTheme() {
    using F = UiStyleField;
    UiTheme::Global().Assign({
        Make("Panel", "", [](UiStyle& s) { s.gradientTop = Color::Hex(0x2B3A67); s.gradientBottom = Color::Hex(0x1B2340);
                                           s.borderColor = Color::Hex(0x4C5C8F); s.borderWidth = 4; s.cornerRadius = 28; },
             {F::GradientTop, F::GradientBottom, F::BorderColor, F::BorderWidth, F::CornerRadius}),
        Make("Body", "", [](UiStyle& s) { s.textColor = Color::Hex(0xF1FAEE); s.fontSize = 44; }, {F::TextColor, F::FontSize}),
        Make("Counter", "Body", [](UiStyle& s) { s.bold = true; }, {F::Bold}),
        Make("Badge", "", [](UiStyle& s) { s.fillColor = Color::Hex(0xC1121F); s.textColor = Color::white(); s.cornerRadius = 20;
                                           s.fontSize = 30; }, {F::FillColor, F::TextColor, F::CornerRadius, F::FontSize}),
        Make("Coin", "", [](UiStyle& s) { s.fillColor = Color::Hex(0xFFCC00); }, {F::FillColor}),
    });
}

Canvas* BuildScreen(bool styled) {
    auto type = [styled](const char* t) { return std::string(styled ? t : ""); };
    Canvas* canvas = UIBuilder::Canvas("List", 10);
    for (int i = 0; i < kCards; ++i) {
        const float y = -40.f - 150.f * static_cast<float>(i);  // a list: the first dozen on screen, the rest below it
        Image* card = UIBuilder::Image(canvas, {.name = "Card", .style = type("Panel"), .size = {1000, 130}, .color = Color::Hex(0x264653),
                                                .cornerRadius = 28, .anchor = {0.5f, 1.f}, .position = {0, y}, .pivot = {0.5f, 1.f}});
        UIBuilder::Image(card, {.name = "Icon", .sprite = "coin", .style = type("Coin"), .size = {96, 96}, .anchor = {0.f, 0.5f},
                                .position = {70, 0}});
        UIBuilder::Text(card, {.name = "Name", .text = "Skin " + std::to_string(i + 1), .style = type("Body"), .size = {500, 90},
                               .fontSize = 44, .alignment = TextAlign::MiddleLeft, .position = {-100, 0}});
        UIBuilder::Text(card, {.name = "Price", .text = std::to_string(250 * (i + 1)), .style = type("Counter"), .size = {200, 90},
                               .fontSize = 44, .anchor = {1.f, 0.5f}, .position = {-140, 0}});
        Image* badge = UIBuilder::Image(card, {.name = "Badge", .style = type("Badge"), .size = {90, 50}, .color = Color::Hex(0xC1121F),
                                               .cornerRadius = 20, .anchor = {1.f, 1.f}, .position = {-40, -20}});
        UIBuilder::Text(badge, {.name = "New", .text = "NEW", .style = type("Badge"), .fontSize = 30, .stretch = true});
    }
    return canvas;
}

void BM_StyleFrame(benchmark::State& state) {
    const Mode mode = static_cast<Mode>(state.range(0));
    Engine::Reset();
    QualitySettings::Reset();
    UI::Install();
    Screen::SetSize(kW, kH);
    OffscreenTarget target(kW, kH);
    RenderSystem::SetDevice(target.device());
    GameObject::Create("Camera")->AddComponent<Camera>();
    InstallTheme();
    BuildScreen(mode != kPlain);
    RenderSystem::SetOverlaySource([] { return &UI::FrameDrawList(); });

    double t = 0.0;
    int frame = 0;
    Split total;
    auto runFrame = [&](bool timed) {
        if (mode == kEditing) {
            UiTheme::Type* body = UiTheme::Global().MutableType("Body");
            body->style.fontSize = 44.f + static_cast<float>(frame % 4);
            UiTheme::Global().Touch();
        }
        t += 1.0 / 60.0;
        Time::BeginFrame(1.f / 60.f, t);
        auto a = Clock::now();
        Graphic::RefreshAllStyles();
        UI::Layout();
        auto b = Clock::now();
        UI::FrameDrawList();
        RenderSystem::RenderFrame();
        auto c = Clock::now();
        if (timed) {
            total.update += Seconds(a, b);
            total.draw += Seconds(b, c);
        }
        ++frame;
    };
    for (int i = 0; i < 3; ++i) runFrame(false);
    for (auto _ : state) runFrame(true);
    const double n = static_cast<double>(state.iterations());
    g_Results[mode] = {total.update / n, total.draw / n};
    state.counters["style_layout_us"] = total.update / n * 1e6;
    state.counters["draw_us"] = total.draw / n * 1e6;
    RenderSystem::SetOverlaySource(nullptr);
    RenderSystem::SetDevice(nullptr);
    UiTheme::Global().Clear();
    Engine::Reset();
}
BENCHMARK(BM_StyleFrame)->Arg(kPlain)->Arg(kStyled)->Arg(kEditing)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto plain = g_Results.find(kPlain);
    if (plain == g_Results.end()) return 0;
    for (auto& [mode, r] : g_Results)
        std::printf("%-8s styling + layout %.3f ms (%.2f x plain), drawing %.2f ms (%.2f x plain)\n", kNames[mode], r.update * 1e3,
                    r.update / plain->second.update, r.draw * 1e3, r.draw / plain->second.draw);
    return 0;
}
