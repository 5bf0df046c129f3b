#include "game/ui/StartScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"
#include "game/core/GeneralManager.h"
#include "game/core/onButtonPlay.h"

namespace {
constexpr uint32_t kPlayColor = 0x06D6A0;
constexpr uint32_t kHintColor = 0xFFFFFF;
}  // namespace

StartScreen* StartScreen::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Menu);
    auto* screen = canvas->gameObject()->AddComponent<StartScreen>();

    ::Image* button = UIBuilder::Image(canvas->transform(), "Play", Color::Hex(kPlayColor), Vector2(520.f, 180.f));
    button->cornerRadius = 40.f;
    button->rectTransform()->Place(Vector2(0.5f, 0.f), Vector2(0.f, 320.f), Vector2(520.f, 180.f));
    ::Text* label = UIBuilder::Text(button->transform(), "Label", "PLAY", 90.f, Vector2(520.f, 180.f));
    label->bold = true;
    button->gameObject()->AddComponent<onButtonPlay>();
    screen->m_Play = button;

    // The first touch is also the first pour: say so, so that it can be aimed.
    ::Text* hint = UIBuilder::Text(canvas->transform(), "Hint",
                                   "Your first touch starts the level and tips the first cup.\nKeep your finger down and drag to aim.",
                                   44.f, Vector2(980.f, 150.f));
    hint->color = Color::Hex(kHintColor);
    hint->outlineColor = Color(0.f, 0.f, 0.f, 0.75f);
    hint->outlineWidth = 4.f;
    hint->autoSize = true;
    hint->rectTransform()->Place(Vector2(0.5f, 0.f), Vector2(0.f, 530.f), Vector2(980.f, 150.f));
    screen->m_Hint = hint;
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
