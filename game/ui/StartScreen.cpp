#include "game/ui/StartScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/GeneralManager.h"
#include "game/core/onButtonPlay.h"
#include "game/ui/ThemeMetrics.h"

namespace {
// The play control sits this far above the bottom of the safe area, in the
// thumb's reach and clear of the last cup's count.
constexpr float kPlayLift = 230.f;
constexpr Vector2 kPlaySize{520.f, 180.f};
}  // namespace

// SafeArea [Column [Hint, Play [Label]]], the column's run at its bottom.
StartScreen* StartScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Menu);
    auto* screen = canvas->gameObject()->AddComponent<StartScreen>();

    const float gap = ThemeMetrics::Padding("Panel");
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(),
                                              {.name = "SafeArea", .margins = {.left = gap, .right = gap, .bottom = kPlayLift}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column",
                                                               .separation = ThemeMetrics::Separation("Panel"),
                                                               .alignment = BoxAlignment::End});

    // The first touch is also the first pour: say so, so that it can be aimed.
    // Outlined, so it reads over any level while the level still shows through.
    ::Text* hint = UIBuilder::Text(column, {.name = "Hint", .text = Localization::GetTranslation("Menu.FirstTouchHint"),
                                            .style = "MenuHint", .autoSize = true});
    UIBuilder::SetLayout(hint->rectTransform(), {.minimumSize = {0.f, 2.f * ThemeMetrics::LineHeight("MenuHint")}});
    screen->m_Hint = hint;

    // An image, not a button: the press itself starts the level (onButtonPlay).
    ::Image* play = UIBuilder::Image(column, {.name = "Play", .style = "ButtonPrimary", .size = kPlaySize});
    UIBuilder::SetLayout(play->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = kPlaySize});
    UIBuilder::Text(play, {.name = "Label", .text = Localization::GetTranslation("Menu.Play"), .style = "ButtonPrimary",
                           .autoSize = true, .stretch = true});
    play->gameObject()->AddComponent<onButtonPlay>();
    screen->m_Play = play;
    return screen;
}

void StartScreen::Awake() {
    if (GeneralManager* general = GeneralManager::Instance()) general->OnGameStart.Add(this, &StartScreen::OnGameStart);
}

void StartScreen::OnGameStart() { gameObject()->SetActive(false); }

void StartScreen::RegisterGallery() {
    GalleryRegistry::Register("Menu", {{"", [](std::string& error) {
                                             if (GameObject::Find(kCanvasName)) return true;
                                             error = "the game scene has no start screen";
                                             return false;
                                         }}});
}
