/*
 * Registers the launcher and game scenes and builds their objects in code. Other subsystems add
 * named builders to one of two lists, which run after the scene's own managers exist. In the
 * launcher scene the Launcher object follows those builders; in the game scene they come last.
 */
#include "game/core/GameScenes.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/FeatureManager.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/core/CurrencyManager.h"
#include "game/core/FlightModeController.h"
#include "game/core/GeneralManager.h"
#include "game/core/Launcher.h"
#include "game/core/MoneyManager.h"
#include "game/core/StarManager.h"
#include "game/core/TutoManager.h"
#include "game/core/onButtonPlay.h"
#include "game/publishing/TavlorMediator.h"

namespace {
using Contributors = std::vector<std::pair<std::string, GameScenes::Contributor>>;
// These lists outlast a scene load, so each rebuild of a scene runs the same builders again until
// ClearContributors empties them.
Contributors g_Launcher;
Contributors g_Game;

// Builders run in the order they were first added. Adding a known name replaces its builder in
// place, so registering twice neither builds twice nor moves it in the order.
void Add(Contributors& list, const std::string& name, GameScenes::Contributor build) {
    for (auto& [n, fn] : list)
        if (n == name) {
            fn = std::move(build);
            return;
        }
    list.emplace_back(name, std::move(build));
}

void RunAll(const Contributors& list) {
    for (const auto& [name, build] : list)
        if (build) build();
}

template <class T>
T* CreateWith(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// The start gate's full-screen blocker: a dimmed screen that swallows every
// touch. Hidden at start; shown only when the gate holds a start back.
void BuildFlightModeController() {
    Canvas* canvas = UIBuilder::Canvas("FlightModeController", SortingOrders::Blocker);
    auto* controller = canvas->gameObject()->AddComponent<FlightModeController>();
    CanvasGroup* blocker = UIBuilder::Panel(canvas->transform(), "PopupBlocker");
    blocker->blocksRaycasts = true;
    UIBuilder::Image(blocker->transform(), "Dim", Color::Hex(0x000000, 0.75f))->rectTransform()->Stretch();
    Text* message = UIBuilder::Text(blocker->transform(), "Message", Localization::GetTranslation("Start.FlightMode"), 64.f,
                                    {960, 300});
    message->color = Color::white();
    // The controller switches this object on and off in ShowPopup and HidePopup, which do nothing
    // while it is unset.
    controller->m_PopupBlocker = blocker->gameObject();
}

// The menu's tap-to-play area: the whole screen under the menus' own
// buttons. It is there only while the menu is.
void BuildPlayArea(GeneralManager* general) {
    Canvas* canvas = UIBuilder::Canvas("PlayArea", SortingOrders::PlayArea);
    // Fully transparent, there only to give the play button an area the size of the screen.
    Image* area = UIBuilder::Image(canvas->transform(), "onButtonPlay", Color::clear());
    area->rectTransform()->Stretch();
    area->gameObject()->AddComponent<onButtonPlay>();
    // The callback holds a Ref rather than a plain pointer, so a state change that arrives after
    // the canvas is gone is ignored.
    Ref<GameObject> areaObject = canvas->gameObject();
    general->StateChanged.Add(canvas->gameObject(), [areaObject](GameState state) {
        if (areaObject) areaObject->SetActive(state == GameState::Menu);
    });
}
}  // namespace

// Has to run before StartLauncher, which loads its scene by the name registered here.
void GameScenes::Register() {
    SceneManager::RegisterScene(LauncherScene, &GameScenes::BuildLauncher);
    SceneManager::RegisterScene(GameScene, &GameScenes::BuildGame);
}

void GameScenes::AddGameContributor(const std::string& name, Contributor build) { Add(g_Game, name, std::move(build)); }
void GameScenes::AddLauncherContributor(const std::string& name, Contributor build) {
    Add(g_Launcher, name, std::move(build));
}
void GameScenes::ClearContributors() {
    g_Launcher.clear();
    g_Game.clear();
}

void GameScenes::StartLauncher() { SceneManager::LoadSceneNow(LauncherScene); }

void GameScenes::BuildLauncher() {
    Debug::Log("Scene launcher_01: starting");
    // The gate first: it closes IsLoaded before the launcher looks at it.
    CreateWith<RemoteConfigLoader>("RemoteConfigLoader");
    CreateWith<FeatureManager>("FeatureManager");
    CreateWith<TavlorMediator>("TavlorMediator");

    BuildFlightModeController();

    // Builders here can count on the config, feature, mediator and flight mode objects having been
    // created, but not on the Launcher.
    RunAll(g_Launcher);
    // Created last, so that everything the launcher scene adds is in place before it.
    CreateWith<Launcher>("Launcher");
}

void GameScenes::BuildGame() {
    Debug::Log("Scene game_01: building the level's managers");
    // Kept in a variable because the play area subscribes to its StateChanged event; it must
    // therefore be created before BuildPlayArea is called.
    GeneralManager* general = CreateWith<GeneralManager>("GeneralManager");
    CreateWith<TutoManager>("TutoManager");
    CreateWith<MoneyManager>("MoneyManager");
    CreateWith<StarManager>("StarManager");
    CreateWith<CurrencyManager>("CurrencyManager");
    BuildPlayArea(general);

    // ---- Managers of the other subsystems join here (level controller,
    // screens, shop, retention ...): GameScenes::AddGameContributor.
    RunAll(g_Game);
}
