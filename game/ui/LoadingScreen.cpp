#include "game/ui/LoadingScreen.h"

#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"

namespace {
const Color kBackdrop = Color::Hex(0x2B2D42);
}

::Canvas* LoadingScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Loading);
    Transform* root = canvas->transform();
    UIBuilder::Image(root, "Backdrop", kBackdrop)->rectTransform()->Stretch();

    ::Text* title = UIBuilder::Text(root, "Title", "Cupfall", 200.f, {1000, 260});
    title->bold = true;
    title->color = Color::white();
    title->outlineColor = Color::Hex(0x14151F);
    title->outlineWidth = 8.f;
    title->rectTransform()->Place({0.5f, 0.5f}, {0, 260}, {1000, 260});

    const Color balls[] = {Color::Hex(0xFFD23F), Color::Hex(0xE63946), Color::Hex(0x4CC9F0)};
    for (int i = 0; i < 3; ++i) {
        ::Image* ball = UIBuilder::Image(root, "Ball", balls[i], {70, 70});
        ball->cornerRadius = 35.f;
        ball->rectTransform()->Place({0.5f, 0.5f}, {-90.f + 90.f * static_cast<float>(i), -20.f - 40.f * static_cast<float>(i % 2)},
                                     {70, 70});
    }
    ::Image* cup = UIBuilder::Image(root, "Cup", Color::Hex(0xF1FAEE), {280, 200});
    cup->cornerRadius = 30.f;
    cup->rectTransform()->Place({0.5f, 0.5f}, {0, -220}, {280, 200});

    ::Text* hint = UIBuilder::Text(root, "Loading", "Loading...", 54.f, {800, 90});
    hint->color = Color::Hex(0xA8DADC);
    hint->rectTransform()->Place({0.5f, 0.f}, {0, 220}, {800, 90});
    return canvas;
}
