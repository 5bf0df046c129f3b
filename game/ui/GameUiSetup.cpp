#include "game/ui/GameUiSetup.h"

#include "engine/ui/ContainerSheet.h"
#include "engine/ui/IconSheet.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/UiThemeSheet.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/GameScenes.h"
#include "game/publishing/BannerManager.h"
#include "game/publishing/TestAdvertView.h"
#include "game/retention/CollectibleLooks.h"
#include "game/retention/PickupEventsController.h"
#include "game/retention/RandomRewardBubbleController.h"
#include "game/retention/RestingBonusController.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/AnimGrabCoinView.h"
#include "game/ui/BreakableSkinCollectedView.h"
#include "game/ui/DrawerShopController.h"
#include "game/ui/FSSpeedUp.h"
#include "game/ui/FeverEndingView.h"
#include "game/ui/InGameView.h"
#include "game/ui/PitstopBarStarView.h"
#include "game/gameplay/obstacles/InteractiveObstacleTemplates.h"
#include "game/ui/LevelBanner.h"
#include "game/ui/LevelEndOverlay.h"
#include "game/ui/LevelView.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/LoseView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MiddleRectAd.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/ui/SamplePopup.h"
#include "game/ui/SettingsButtonView.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/SettingsView.h"
#include "game/ui/SkinUnlockProgress.h"
#include "game/ui/SkinUnlockedManager.h"
#include "game/ui/StartScreen.h"
#include "game/ui/TutoView.h"
#include "game/ui/WinView.h"

void GameUiSetup::RegisterStartScreen() { GameScenes::AddGameContributor(StartContributor, [] { StartScreen::Create(); }); }

void GameUiSetup::Register() {
    GameScenes::AddLauncherContributor(LoadingContributor, [] { LoadingScreen::Create(); });
    // The start screen's place, as the main menu.
    GameScenes::AddGameContributor(StartContributor, [] { MainMenuView::Create(); });
    GameScenes::AddGameContributor(LevelEndContributor, [] { LevelEndOverlay::Create(); });
    // Drawn in this order where two share a sorting order: the hint under the
    // menu's controls, the gear over the HUD, the settings panel under the popups.
    GameScenes::AddGameContributor(MenuContributor, [] {
        TutoView::Create();
        InGameView::Create();
        FeverEndingView::Create();
        AnimGrabCoinView::Create();
        SettingsButtonView::Create();
        LoseView::Create();
        SettingsView::Create();
    });
    GameScenes::AddGameContributor(WinContributor, [] {
        WinView::Create();
        // The world gauge, hidden: shown by a screen that holds it.
        LevelView::Create();
    });
    // The skin shop: its buttons in the main menu's row, its drawer over the menu.
    GameScenes::AddGameContributor("drawer_shop", [] { DrawerShopController::Create(MainMenuView::Instance()); });
    // The unlocked-skin prompt, shown by the win screen.
    GameScenes::AddGameContributor("skin_unlocked_prompt", [] { SkinUnlockedManager::Create(); });
    GameScenes::AddGameContributor(PopupContributor, [] { PopupService::Create(SortingOrders::Popup); });
    GameScenes::AddGameContributor(MenuFlowContributor, [] { MenuManager::Create(); });

    // The rewarded extra-ball offers and the ad placements, after the menu flow they answer to.
    GameScenes::AddGameContributor(OffersContributor, [] {
        RVAddMoreBallsView::Create();
        RVAddMoreBallsManager::Create();
    });
    GameScenes::AddGameContributor(AdPlacementsContributor, [] {
        // The screens keep clear of the banner: its height adds to the safe
        // area's bottom inset for as long as it is up.
        BannerManager::Create()->OnBannerShow.Add([](float height) { SafeAreaPanel::SetBannerHeight(height); });
        MiddleRectAd::Create();
    });
    RVAddMoreBallsView::RegisterGallery();
    MiddleRectAd::RegisterGallery();
    // The HUD's speed-up button, in the place the HUD keeps for it.
    GameScenes::AddGameContributor("SpeedUp", [] {
        if (InGameView* hud = InGameView::Instance()) FSSpeedUp::Attach(hud->FsSpeedUpButton);
    });
    // The mystery walls' skin prize popup, offered at the next level's start.
    GameScenes::AddGameContributor("SkinPrize", [] { BreakableSkinCollectedView::Create(); });
    BreakableSkinCollectedView::RegisterGallery();
    // The pit-stop bar's star and its socket, over the HUD.
    GameScenes::AddGameContributor("PitstopBarStar", [] { PitstopBarStarView::Create(); });
    PitstopBarStarView::RegisterGallery();
    InteractiveObstacleTemplates::RegisterGallery();

    // The test adverts' placeholder, drawn by the publishing folder with the
    // game's sorting order and texts.
    TestAdvertView::SetLook({.sortingOrder = SortingOrders::Advert,
                             .title = [] { return Localization::GetTranslation("Advert.TestTitle"); },
                             .countdown = [](int s) { return Localization::GetTranslation("Advert.TestCountdown", s); },
                             .skip = [] { return Localization::GetTranslation("Advert.TestSkip"); },
                             .bannerSortingOrder = SortingOrders::Banner,
                             .banner = [] { return Localization::GetTranslation("Advert.TestBanner"); }});
    TestAdvertView::RegisterGallery();

    LoadingScreen::RegisterGallery();
    StartScreen::RegisterGallery();
    MainMenuView::RegisterGallery();
    SettingsView::RegisterGallery();
    InGameView::RegisterGallery();
    LevelBanner::RegisterGallery();
    FeverEndingView::RegisterGallery();
    LoseView::RegisterGallery();
    WinView::RegisterGallery();
    LevelView::RegisterGallery();
    TutoView::RegisterGallery();
    LevelEndOverlay::RegisterGallery();
    SamplePopup::RegisterGallery();
    // The settings kit's pop-up, next to the game's settings panel for designers.
    SettingsPopUp::RegisterDebugOption();
    SettingsPopUp::RegisterGallery();
    // Retention panels: the resting bonus, the reward bubble, the pickup events.
    RestingBonusController::RegisterGallery();
    RandomRewardBubbleController::RegisterGallery();
    PickupEventsController::RegisterGallery();
    CollectibleLooks::RegisterGallery();
    IconSheet::RegisterGallery();
    ContainerSheet::RegisterGallery();
    SkinPainter::RegisterGallery();
    DrawerShopController::RegisterGallery();
    SkinUnlockProgress::RegisterGallery();
    SkinUnlockedManager::RegisterGallery();
    UiThemeSheet::RegisterGallery({.sprites = {{"StarOn", "star"}, {"StarOff", "star"}}},
                                  SortingOrders::Debug);
}
