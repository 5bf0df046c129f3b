#include "game/ui/GameUiSetup.h"

#include "engine/ui/ContainerSheet.h"
#include "engine/ui/IconSheet.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UiThemeSheet.h"
#include "game/config/SortingOrders.h"
#include "game/core/GameScenes.h"
#include "game/shop/SkinPainter.h"
#include "game/ui/LevelEndOverlay.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/SamplePopup.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/StartScreen.h"

void GameUiSetup::RegisterStartScreen() { GameScenes::AddGameContributor(StartContributor, [] { StartScreen::Create(); }); }

void GameUiSetup::Register() {
    GameScenes::AddLauncherContributor(LoadingContributor, [] { LoadingScreen::Create(); });
    RegisterStartScreen();
    GameScenes::AddGameContributor(LevelEndContributor, [] { LevelEndOverlay::Create(); });
    GameScenes::AddGameContributor(PopupContributor, [] { PopupService::Create(SortingOrders::Popup); });

    LoadingScreen::RegisterGallery();
    StartScreen::RegisterGallery();
    LevelEndOverlay::RegisterGallery();
    SamplePopup::RegisterGallery();
    // The settings kit's pop-up, next to the game's settings panel for designers.
    SettingsPopUp::RegisterDebugOption();
    SettingsPopUp::RegisterGallery();
    IconSheet::RegisterGallery();
    ContainerSheet::RegisterGallery();
    SkinPainter::RegisterGallery();
    UiThemeSheet::RegisterGallery({.sprites = {{"StarOn", "star"}, {"StarOff", "star"}}},
                                  SortingOrders::Debug);
}
