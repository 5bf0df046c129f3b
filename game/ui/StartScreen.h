// The level's start screen, over the level while the game is in Menu: the
// play control (kPlayPath, an object named "Play": its press, not its
// release, starts the level, and the same touch goes on to tip cup 0, so the
// player can aim the first pour by dragging) and a hint that says so. It goes as the level
// starts. The whole screen around it is the menu's tap-to-play area (built
// by the game scene under every screen).
#pragma once
#include "engine/core/Component.h"

class Image;
class Text;

class StartScreen : public Component {
public:
    static constexpr const char* kCanvasName = "StartScreen";
    static constexpr const char* kPlayPath = "StartScreen/SafeArea/Column/Play";

    Image* m_Play = nullptr;
    Text* m_Hint = nullptr;

    void Awake() override;

    // The screen's canvas in the scene being built.
    static StartScreen* Create();
    // Its gallery state: the menu as a level opens.
    static void RegisterGallery();

private:
    void OnGameStart();
};
