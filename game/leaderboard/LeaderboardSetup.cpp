/*
 * Hooks the leaderboard and the top-players overlay into the game scene and offers both as gallery
 * states. Register hands over a callback that creates the scene objects, then calls
 * RegisterGallery. The gallery callbacks look those objects up through their Instance methods, so
 * they depend on the scene callback having run, and report a missing one through the error text
 * and a false result.
 */
#include "game/leaderboard/LeaderboardSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"
#include "game/core/GameScenes.h"
#include "game/leaderboard/InTheTopManager.h"
#include "game/leaderboard/InTheTopView.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/leaderboard/LeaderboardManager.h"

void LeaderboardSetup::Register() {
    GameScenes::AddGameContributor(Contributor, [] {
        InTheTopView::Create();
        GameObject::Create("InTheTopManager")->AddComponent<InTheTopManager>();
        GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
    });
    RegisterGallery();
}

void LeaderboardSetup::RegisterGallery() {
    // The widget on its own canvas, as the win screen will hold it, a second
    // into a climb of a few hundred ranks.
    GalleryRegistry::Register("Leaderboard", {{"climb", [](std::string& error) {
        LeaderboardManager* manager = LeaderboardManager::Instance();
        // The null test has to come first, since the second test calls the manager.
        if (!manager || !manager->CanShowLeaderBoard()) {
            error = "no leaderboard in the game scene, or its data did not load";
            return false;
        }
        ::Canvas* canvas = UIBuilder::Canvas("LeaderboardGallery", SortingOrders::LevelEnd);
        UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
        CenterContainer* center = UIBuilder::Center(canvas->transform(), {.name = "Center"});
        RectTransform* holder = UIBuilder::Element(center->transform(), "Holder", {930, 1000});
        UIBuilder::SetLayout(holder, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {930, 1000}});
        // The show can be refused, so its result is checked before the animation is started on it.
        if (!manager->ShowLeaderBoard(holder->transform(), 9000, 9600)) {
            error = "the leaderboard refused to show";
            return false;
        }
        manager->AnimReceptionPoints();
        // Lets the engine run on after the animation starts, so the state shows the climb under
        // way and not its first frame.
        Engine::RunHeadless(40);
        return true;
    }}});
    GalleryRegistry::Register("InTheTopView", {{"", [](std::string& error) {
        InTheTopView* view = InTheTopView::Instance();
        if (!view) {
            error = "no top-players overlay in the game scene";
            return false;
        }
        view->Show();
        // Set after Show, to display the gauge partly filled at 0.7.
        view->UpdateJauge(0.7f);
        return true;
    }}});
}
