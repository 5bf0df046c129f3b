#include "game/gameplay/GameplaySetup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/onButtonPlay.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PoolStateManager.h"

namespace {
// The start screen's play button, until the menus exist: a press starts the
// game, and the screen goes once the game has started.
void BuildPlayButton() {
    ::Canvas* canvas = UIBuilder::Canvas("StartScreen", 10);
    canvas->gameObject()->SetLayer(LayerMask::NameToLayer("UI"));
    ::Image* button = UIBuilder::Image(canvas->transform(), "Play", Color::white(), Vector2(520.f, 180.f));
    button->themeType = "ButtonPrimary";
    button->rectTransform()->Place(Vector2(0.5f, 0.f), Vector2(0.f, 320.f), Vector2(520.f, 180.f));
    ::Text* label = UIBuilder::Text(button->transform(), "Label", "PLAY", 90.f, Vector2(520.f, 180.f));
    label->themeType = "ButtonPrimary";
    button->gameObject()->AddComponent<onButtonPlay>();
    GameObject* screen = canvas->gameObject();
    if (GeneralManager* general = GeneralManager::Instance())
        general->OnGameStart.Add(screen, [screen] { screen->SetActive(false); });
}
}  // namespace

void GameplaySetup::Register() {
    GameplayTemplates::Register();
    GameScenes::AddGameContributor("level_run", [] {
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject* balls = GameObject::Create("BallManager");
        balls->AddComponent<PoolStateManager>();
        balls->AddComponent<BallManager>();
        GameObject::Create("PlayerController")->AddComponent<PlayerController>();
    });
    GameScenes::AddGameContributor("play_button", BuildPlayButton);
}
