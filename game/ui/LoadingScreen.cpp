#include "game/ui/LoadingScreen.h"

#include <string>

#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/ThemeMetrics.h"

namespace {
// The sprite of a skin of the shop's catalogue ("" when there is none: a plain shape).
std::string SkinSprite(const std::string& id) {
    if (auto data = ShopCatalogue::Current())
        for (const auto& item : data->Skins)
            if (item && item->ID == id) return SkinPainter::SpriteFor(*item);
    return "";
}
}  // namespace

// Backdrop, SafeArea [Column [Spacer, Title, Balls [Ball, Ball, Ball], Cup,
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

    // Three balls dropping into a cup, drawn as the shop's skins.
    const Vector2 ballSize{70.f, 70.f};
    BoxContainer* balls = UIBuilder::HBox(column->transform(), {.name = "Balls", .separation = gap * 0.5f,
                                                                .horizontal = SizeFlags::ShrinkCenter});
    for (const char* skin : {"ball_classic", "ball_cherry", "ball_ocean"}) {
        ::Image* ball = UIBuilder::Image(balls, {.sprite = SkinSprite(skin), .size = ballSize}, "Ball");
        UIBuilder::SetLayout(ball->rectTransform(), {.minimumSize = ballSize});
    }
    const Vector2 cupSize{240.f, 240.f};
    ::Image* cup = UIBuilder::Image(column, {.name = "Cup", .sprite = SkinSprite("cup_classic"), .size = cupSize});
    UIBuilder::SetLayout(cup->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = cupSize});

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
