#include "game/ui/LoadingScreen.h"

#include <string>

#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/ui/ThemeMetrics.h"

// Backdrop, SafeArea [Column [Spacer, Title, Balls [Ball1, Ball2, Ball3], Cup,
// Spacer, Loading]]: the name and the picture in the middle, "Loading..."
// near the bottom, at any screen shape.
::Canvas* LoadingScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Loading);
    UIBuilder::Image(canvas, {.name = "Backdrop", .style = "StartBackdrop", .stretch = true});

    const float gap = ThemeMetrics::Padding("Panel");
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = Margins::All(2.f * gap)});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column", .separation = gap});
    UIBuilder::Spacer(column->transform());
    ::Text* title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("Generic.GameName"),
                                             .style = "Logo", .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {0.f, ThemeMetrics::LineHeight("Logo")}});

    // Three balls dropping into a cup.
    // The middle one has fallen a little further.
    const Vector2 ballSize{70.f, 70.f};
    BoxContainer* balls = UIBuilder::HBox(column->transform(), {.name = "Balls", .separation = gap * 0.5f,
                                                                .horizontal = SizeFlags::ShrinkCenter,
                                                                .minimumSize = {0.f, ballSize.y + gap}});
    for (int i = 1; i <= 3; ++i) {
        ::Image* ball = UIBuilder::Image(balls, {.style = "LoadingBall" + std::to_string(i), .size = ballSize}, "Ball");
        UIBuilder::SetLayout(ball->rectTransform(), {.vertical = i == 2 ? SizeFlags::ShrinkEnd : SizeFlags::ShrinkBegin,
                                                     .minimumSize = ballSize});
    }
    ::Image* cup = UIBuilder::Image(column, {.name = "Cup", .style = "LoadingCup", .size = {280, 200}});
    UIBuilder::SetLayout(cup->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {280, 200}});

    UIBuilder::Spacer(column->transform());
    UIBuilder::Text(column, {.name = "Loading", .text = Localization::GetTranslation("Start.Loading"), .style = "Hint"});
    return canvas;
}

void LoadingScreen::RegisterGallery() {
    GalleryRegistry::Register("Loading", {{"", [](std::string& /*error*/) {
                                                Create();
                                                return true;
                                            }}});
}
