// The plain end-of-level screen, until the real win and lose screens come:
// "Level complete" with the score and the stars earned, or "Level failed".
// A tap anywhere goes on: the game scene "game_01" is loaded again for the
// next level. A won level advances the stored level number as soon as the
// screen shows, as the win screen does, so that leaving the game on this
// screen keeps the progress.
//
// It follows GeneralManager: the screen fades in 2 s (real time) after a win,
// 0.5 s after a loss (the camera shakes as the level is lost), and takes
// taps only once it is up.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/PointerEvents.h"

class CanvasGroup;
class GameObject;
class Image;
class Text;

class LevelEndOverlay : public Component {
public:
    static constexpr float kWinDelay = 2.f;
    static constexpr float kLoseDelay = 0.5f;
    static constexpr float kFadeDuration = 0.3f;
    static constexpr const char* kWinTitle = "Level complete";
    static constexpr const char* kLoseTitle = "Level failed";

    // Parts (set by Create).
    CanvasGroup* m_Group = nullptr;
    Text* m_Title = nullptr;
    Text* m_Score = nullptr;
    Text* m_Hint = nullptr;
    Image* m_Stars[3] = {nullptr, nullptr, nullptr};

    bool IsShown() const { return m_Shown; }
    bool IsWin() const { return m_Win; }
    // The tap: loads "game_01" again (once; nothing before the screen is up).
    void Continue();

    void Awake() override;

    // The overlay's canvas in the current scene, hidden.
    static LevelEndOverlay* Create();

private:
    void OnGameWin();
    void OnGameLose();
    Routine ShowAfter(float delay, bool win);

    bool m_Shown = false;
    bool m_Win = false;
    bool m_Leaving = false;
};
