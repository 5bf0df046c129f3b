// The game's screens on the real game: the loading screen while the start
// gate waits; every screen canvas with its own name, on the "UI" layer, at
// an order from the one table; and taps that reach nothing under an open
// popup or on a hidden screen.
#include "tests/game/ui/GameView.h"

#include <set>

#include "engine/core/SceneManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/SortingOrders.h"
#include "game/publishing/Tavlor.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/StartScreen.h"

namespace {
using namespace game_view;

// The launcher is started by hand here instead of through Boot, so that the silent services are in
// place before the gate begins to wait and the loading screen stays up long enough to be
// inspected.
TEST(ScreensTest, TheLoadingScreenShowsWhileTheGateWaitsAndGoesWithTheLauncher) {
    LevelHarness h;
    LevelHarness::Clean();
    Tavlor::SimulateSilentServices(true);  // the gate waits its 3 s
    GameScenes::Register();
    GameUiSetup::Register();
    GameScenes::StartLauncher();
    h.Frames(1);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "launcher_01");
    GameObject* title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetComponent<Text>(), nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Cupfall");
    EXPECT_NE(GameObject::Find(LoadingScreen::kCanvasName), nullptr);
    // The limit of 5 s leaves about 2 s beyond the gate's 3 s wait for the scene change itself.
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::ActiveSceneName() == "game_01"; }, 5.f));
    h.Frames(2);
    EXPECT_EQ(GameObject::Find(LoadingScreen::kCanvasName), nullptr);
    LevelHarness::Clean();
}

TEST(ScreensTest, EveryScreenCanvasHasItsOwnNameTheUILayerAndAnOrderFromTheTable) {
    LevelHarness h;
    ASSERT_TRUE(Boot(h, 2));
    // The allowed orders are copied out by hand, so an order added to SortingOrders fails this
    // test until it is listed here too.
    const std::set<int> table = {SortingOrders::PlayArea, SortingOrders::Menu,   SortingOrders::Hud,    SortingOrders::Drawer,
                                 SortingOrders::LevelEnd, SortingOrders::Banner, SortingOrders::Popup,
                                 SortingOrders::Advert,   SortingOrders::Loading, SortingOrders::Blocker,
                                 SortingOrders::Debug};
    std::set<std::string> names;
    int screens = 0;
    for (Canvas* c : Canvas::all()) {
        // Only root overlay canvases count as screens; nested canvases and those in other render
        // modes are passed over and may repeat a name.
        if (!c || c->renderMode != RenderMode::ScreenSpaceOverlay || !c->isRootCanvas()) continue;
        ++screens;
        const std::string& name = c->gameObject()->name();
        // insert reports false in second when the name is already in the set, so the failure falls
        // on the later of two canvases sharing a name. UIDriver paths such as
        // "Popups/Notice/Window/Ok" begin with the canvas name, so a repeated one would make them
        // ambiguous.
        EXPECT_TRUE(names.insert(name).second) << "two screen canvases named " << name;
        EXPECT_EQ(c->gameObject()->layer(), UIBuilder::kUILayer) << name;
        EXPECT_EQ(c->gameObject()->layer(), LayerMask::NameToLayer("UI")) << name;
        EXPECT_TRUE(table.count(c->sortingOrder)) << name << " draws at " << c->sortingOrder << ", not from the table";
    }
    // Without a minimum, the loop would pass even if it had met no screen at all.
    EXPECT_GE(screens, 5) << "play area, start screen, end overlay, popups, blocker at least";
}

TEST(ScreensTest, TapsUnderAnOpenPopupAndOnAHiddenScreenReachNothing) {
    LevelHarness h;
    ASSERT_TRUE(Boot(h, 2));
    PopupService* popups = PopupService::Instance();
    ASSERT_NE(popups, nullptr);
    // The Then callback holds this flag by reference and sets it once the popup has closed, which
    // the wait after the OK tap relies on.
    bool closed = false;
    popups->Show("Notice", [](RectTransform* window) {
               UIBuilder::Button(window->transform(), "Ok", "OK", {400, 160})->onClick.Add([] {
                   if (PopupService* p = PopupService::Instance()) p->Close();
               });
           })
        .Then([&] { closed = true; });
    h.Frames(3);

    // The play control and the tap-to-play area lie under the backdrop.
    const std::string why = UIDriver::WhyNotReady(StartScreen::kPlayPath);
    EXPECT_NE(why.find("covered by \"Popups/Notice/Backdrop\""), std::string::npos) << why;
    Vector2 play;
    // The centre is taken while the start screen is still up, because the same point is probed
    // again after that screen is hidden.
    ASSERT_TRUE(UIDriver::Centre(StartScreen::kPlayPath, play));
    for (Vector2 at : {play, Vector2(kWidth * 0.5f, kHeight * 0.8f)}) {
        h.PressScreen(at);
        h.Release();
        h.Frames(2);
    }
    // One check after the loop covers both taps, since either of them starting the level would
    // have moved the state on from Menu.
    EXPECT_EQ(h.General()->State(), GameState::Menu) << "a tap under the popup started the level";

    std::string refused;
    ASSERT_TRUE(UIDriver::WaitUntilReady("Popups/Notice/Window/Ok", 1.f, &refused)) << refused;
    ASSERT_TRUE(UIDriver::Tap("Popups/Notice/Window/Ok", &refused)) << refused;
    ASSERT_TRUE(h.RunUntil([&] { return closed; }, 1.f));
    ASSERT_TRUE(h.PressPlay()) << "the popup gone, the play control starts the level";
    h.Release();

    // The start screen is hidden now: it is refused, and a tap on its place reaches nothing of it.
    EXPECT_NE(UIDriver::WhyNotReady(StartScreen::kPlayPath).find("hidden"), std::string::npos);
    std::vector<UIRaycastResult> hits = UI::Raycast(play);
    // Other canvases may be hit at this point, and an empty list passes too; only a hit on the
    // start screen's own canvas fails.
    for (const UIRaycastResult& hit : hits)
        EXPECT_NE(hit.canvas->gameObject()->name(), StartScreen::kCanvasName) << hit.gameObject->name();
}

}  // namespace
