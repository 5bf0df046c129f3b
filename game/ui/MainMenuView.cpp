#include "game/ui/MainMenuView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/core/GeneralManager.h"
#include "game/retention/DailyRewardsMainMenuScreen.h"
#include "game/ui/SettingsView.h"
#include "game/ui/StartScreen.h"

MainMenuView* MainMenuView::Create() {
    StartScreen* start = StartScreen::Create();
    GameObject* root = start->gameObject();
    root->AddComponent<CanvasGroup>();
    // Room for the feature buttons, under the HUD's top bar and the settings button.
    SafeAreaPanel* area = UIBuilder::SafeArea(root->transform(), {.name = "FeatureArea", .margins = {.left = 36.f, .top = 420.f, .right = 36.f}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column"});
    BoxContainer* features = UIBuilder::HBox(column->transform(), {.name = "Features", .separation = 30.f, .alignment = BoxAlignment::Center,
                                                      .vertical = SizeFlags::ShrinkBegin, .minimumSize = {0.f, 160.f}});
    auto* view = root->AddComponent<MainMenuView>();
    view->m_Features = features;
    // The daily rewards' button (hidden until the feature shows it).
    DailyRewardsMainMenuScreen::Create(features->transform());
    // Up as the scene opens: no fade-in over the first touch.
    view->m_VisibleAtStart = true;
    view->m_FadeInDuration = 0.f;
    return view;
}

void MainMenuView::PlayClicked() {
    if (GeneralManager* general = GeneralManager::Instance()) general->StartGame();
}

void MainMenuView::SettingsClicked() {
    if (SettingsView* settings = SettingsView::Instance()) settings->Show();
}

void MainMenuView::RegisterGallery() {
    GalleryRegistry::Register("MainMenuView", {{"", [](std::string& error) {
                                                     return UIDriver::WaitUntilReady(kPlayPath, 2.f, &error);
                                                 }}});
}
