// The UI's frame on SDL's software renderer (540x960, no display): a shop-like
// screen of about 300 elements — a safe area holding a title over a scroll
// list of 60 cards, each a rounded panel with a margin, a row of a coin icon,
// a name and a price — laid out, turned into a draw list and drawn every frame.
//
// Three cases, each split into layout (the UI's layout pass), draw list
// (walking the canvases into draw commands) and render (drawing them):
//   steady     nothing changes (what most frames of a menu are)
//   one card   one card's price changes every frame (its row and the list
//              sort again)
//   scrolling  the list moves every frame (a drag)
// The last lines print the figures beside the render bench's bare frame
// (the same loop, run here); the layout part must stay under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/common/BareScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

namespace {
constexpr int kW = 540, kH = 960;
constexpr int kCards = 60;

enum Mode { kSteady = 0, kOneCard = 1, kScrolling = 2 };
const char* kModeNames[] = {"steady", "one card", "scrolling"};

struct Split {
    double layout = 0, drawList = 0, render = 0;
    int elements = 0;
    int commands = 0;
};
std::map<int, Split> g_Results;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

int CountElements(Transform* t) {
    int n = RectTransform::Of(t->gameObject()) ? 1 : 0;
    for (Transform* c : t->children()) n += CountElements(c);
    return n;
}

struct Screen300 {
    Canvas* canvas = nullptr;
    ScrollContainer* scroll = nullptr;
    std::vector<Text*> prices;
};

Screen300 BuildScreen() {
    Screen300 s;
    s.canvas = UIBuilder::Canvas("Shop", 10);
    SafeAreaPanel* safe = UIBuilder::SafeArea(s.canvas->transform(), {.margins = Margins::All(30)});
    BoxContainer* column = UIBuilder::VBox(safe->transform(), {.name = "Column", .separation = 30});
    Text* title = UIBuilder::Text(column->transform(), "Title", "<b>SHOP</b>", 96);
    UIBuilder::SetLayout(title->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter});
    s.scroll = UIBuilder::Scroll(column->transform(), {.name = "List"});
    BoxContainer* list = UIBuilder::VBox(s.scroll->transform(), {.name = "Cards", .separation = 20});
    for (int i = 0; i < kCards; ++i) {
        Image* card = UIBuilder::Image(list->transform(), "Card" + std::to_string(i), Color::Hex(0x264653), {1, 1});
        card->cornerRadius = 28;
        card->gameObject()->AddComponent<MarginContainer>()->SetMargins(Margins::All(20));
        BoxContainer* row = UIBuilder::HBox(card->transform(), {.name = "Row", .separation = 24});
        Image* icon = UIBuilder::Image(row->transform(), "Icon", Color::Hex(0xFFCC00), {1, 1}, "coin");
        UIBuilder::SetLayout(icon->rectTransform(), {.vertical = SizeFlags::ShrinkCenter, .minimumSize = {96, 96}});
        Text* name = UIBuilder::Text(row->transform(), "Name", "Skin " + std::to_string(i + 1), 44);
        name->alignment = TextAlign::MiddleLeft;
        UIBuilder::SetLayout(name->rectTransform(), {.horizontal = SizeFlags::Fill | SizeFlags::Expand});
        Text* price = UIBuilder::Text(row->transform(), "Price", std::to_string(250 * (i + 1)), 44);
        price->alignment = TextAlign::MiddleRight;
        s.prices.push_back(price);
    }
    return s;
}

void BM_UIFrame(benchmark::State& state) {
    const Mode mode = static_cast<Mode>(state.range(0));
    Engine::Reset();
    QualitySettings::Reset();
    Screen::SetSize(kW, kH);
    OffscreenTarget target(kW, kH);
    RenderSystem::SetDevice(target.device());
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();
    Screen300 s = BuildScreen();
    RenderSystem::SetOverlaySource([] { return &UI::FrameDrawList(); });

    int frame = 0;
    double t = 0.0;
    Split total;
    auto runFrame = [&](bool timed) {
        switch (mode) {
            case kOneCard: {
                Text* p = s.prices[static_cast<size_t>(frame % kCards)];
                p->text = std::to_string(1000 + frame % 9000);
                break;
            }
            case kScrolling:
                s.scroll->SetScroll({0, static_cast<float>((frame * 7) % 4000)});
                break;
            default: break;
        }
        t += 1.0 / 60.0;
        Time::BeginFrame(1.f / 60.f, t);
        auto a = Clock::now();
        UI::Layout();
        auto b = Clock::now();
        const DrawList& list = UI::FrameDrawList();
        auto c = Clock::now();
        RenderSystem::RenderFrame();
        auto d = Clock::now();
        if (timed) {
            total.layout += Seconds(a, b);
            total.drawList += Seconds(b, c);
            total.render += Seconds(c, d);
            total.commands = static_cast<int>(list.commands.size());
        }
        ++frame;
    };
    for (int i = 0; i < 3; ++i) runFrame(false);  // laid out, glyphs made, as in a running game
    for (auto _ : state) runFrame(true);
    double n = static_cast<double>(state.iterations());
    Split per{total.layout / n, total.drawList / n, total.render / n, CountElements(s.canvas->transform()), total.commands};
    g_Results[mode] = per;
    state.counters["layout_us"] = per.layout * 1e6;
    state.counters["drawlist_us"] = per.drawList * 1e6;
    state.counters["render_us"] = per.render * 1e6;
    state.counters["elements"] = per.elements;
    RenderSystem::SetOverlaySource(nullptr);
    RenderSystem::SetDevice(nullptr);
    Engine::Reset();
}
BENCHMARK(BM_UIFrame)->Arg(kSteady)->Arg(kOneCard)->Arg(kScrolling)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_Results.empty()) return 0;
    double bare = bare_scene::MeasureFrame(1.0);
    std::printf("render bench's bare frame (2000 spheres, 50 texts): %.2f ms\n", bare * 1e3);
    for (auto& [mode, r] : g_Results) {
        double frame = r.layout + r.drawList + r.render;
        std::printf("ui frame, %-9s (%d elements, %d draw commands): layout %.3f ms (target < 1), draw list %.3f ms, "
                    "render %.2f ms, total %.2f ms = %.2f x the bare frame\n",
                    kModeNames[mode], r.elements, r.commands, r.layout * 1e3, r.drawList * 1e3, r.render * 1e3,
                    frame * 1e3, frame / bare);
    }
    return 0;
}
