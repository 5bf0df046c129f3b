// The main menu over the level while the game is in Menu: the start
// screen's play control (StartScreen::kPlayPath: its press starts the level and
// the same touch tips cup 0) and its hint, and a row at the top for the
// feature buttons (shop, daily rewards, free gift) that come with those
// features. It fades out as play begins.
#pragma once
#include "game/ui/StartScreen.h"
#include "game/ui/View.h"

class BoxContainer;

class MainMenuView : public View<MainMenuView> {
public:
    static constexpr const char* kPlayPath = StartScreen::kPlayPath;
    // Where the feature buttons go.
    BoxContainer* m_Features = nullptr;

    void PlayClicked();
    void SettingsClicked();

    // The start screen's canvas in the scene being built, as the main menu.
    static MainMenuView* Create();
    static void RegisterGallery();
};
