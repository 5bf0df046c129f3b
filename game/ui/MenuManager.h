// Which screen is on top during one visit of "game_01". It follows the game
// state machine: the main menu with its settings button while in Menu, the
// in-game HUD once the level's goals are set, the lose screen 0.5 s after a
// loss (3 s, or until its OK, then the scene reloads) and, 2 s after a win,
// the win screen. Every wait is real time, so a sped-up or stopped game
// does not change them.
//
// On entering the menu it also chooses the start-of-level extra-ball offer
// (RVAddMoreBallsManager) or the tutorial hint: the advert is asked for only
// from level 3 on; without one (always with the local facade) or without the
// offers' data the hint shows.
#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"

class GameObject;
class GeneralManager;
class InGameView;
class LevelEndOverlay;
class LoseView;
class MainMenuView;
class SettingsButtonView;
class WinView;

class MenuManager : public SingletonMB<MenuManager> {
public:
    static constexpr float kLoseDelay = 0.5f;
    static constexpr float kLoseScreenTime = 3.f;
    static constexpr float kWinDelay = 2.f;

    // Whether a rewarded video could be shown now (the facade's answer; a
    // test may count the questions).
    static inline std::function<bool()> IsRewardedVideoAvailable;

    GeneralManager* m_GeneralManager = nullptr;
    MainMenuView* m_MainMenuView = nullptr;
    LoseView* m_LoseView = nullptr;
    // The win screen; in a scene built without it, the plain "Level
    // complete" overlay takes its place.
    WinView* m_WinView = nullptr;
    LevelEndOverlay* m_LevelEndOverlay = nullptr;
    InGameView* m_InGameView = nullptr;
    SettingsButtonView* m_SettingsButtonView = nullptr;
    // The native advert placed in the menu (a labelled frame, MiddleRectAd::Create).
    Ref<GameObject> NativeAd;

    void AskCloseLoseView();
    void CloseLoseView();
    void AskCloseWinView();
    void CloseWinView();
    void ShowWinMenuAfterFS();
    void ToggleNativeAd(bool isOn);

    void Awake() override;

    // The menu flow's object in the scene being built (after the screens).
    static MenuManager* Create();

private:
    void OnEnterMenu();
    void OnGameStart();
    void OnGameLose();
    void OnGameWin();
    void OnGoalUpdated();
    Routine LoseSequence();
    Routine WinSequence();
    void Reload();

    bool m_Reloading = false;
};
