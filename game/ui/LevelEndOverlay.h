// The plain end-of-level screen, until the real win and lose screens come:
// "Level complete" with the score and the stars earned, or "Level failed"
// with the count against the first goal. Its button (kContinuePath), or a
// tap anywhere, goes on: the game scene "game_01" is loaded
// again for the next level. A won level advances the stored level number as
// soon as the screen shows, as the win screen does, so that leaving the game
// on this screen keeps the progress.
//
// It shows what the level run handed over as the level ended (a
// LevelResult), nothing else. It follows GeneralManager: the screen fades in
// 2 s (real time) after a win, 0.5 s after a loss (the camera shakes as the
// level is lost), and takes taps only once it is up; until then it lets
// every tap through.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/core/LevelResult.h"

class Button;
class CanvasGroup;
class Image;
class Text;

class LevelEndOverlay : public Component {
public:
    static constexpr float kWinDelay = 2.f;
    static constexpr float kLoseDelay = 0.5f;
    static constexpr float kFadeDuration = 0.3f;
    static constexpr const char* kCanvasName = "LevelEndOverlay";
    static constexpr const char* kContinuePath = "LevelEndOverlay/Panel/Frame/Column/Continue";

    // Parts (set by Create).
    CanvasGroup* m_Group = nullptr;
    Text* m_Title = nullptr;
    Text* m_Score = nullptr;
    Text* m_Hint = nullptr;
    Button* m_Continue = nullptr;
    Image* m_Stars[3] = {nullptr, nullptr, nullptr};

    bool IsShown() const { return m_Shown; }
    bool IsWin() const { return m_Result.won; }
    // What it shows (the last result handed over).
    const LevelResult& Result() const { return m_Result; }
    // Goes on: loads "game_01" again (once; nothing before the screen is up).
    void Continue();
    // False when the menu flow shows the overlay (ShowNow after a win) and
    // the lose screen takes its place after a loss.
    bool m_ShowsItself = true;
    // Shows `result` now (the menu flow's win screen, until the real one comes).
    void ShowNow(const LevelResult& result);

    void Awake() override;

    // The overlay's canvas in the scene being built, hidden.
    static LevelEndOverlay* Create();
    // Its gallery state: a won level played to its end.
    static void RegisterGallery();

private:
    void OnLevelResult(const LevelResult& result);
    Routine ShowAfter(float delay, LevelResult result);
    void Fill();

    LevelResult m_Result;
    bool m_Pending = false;
    bool m_Shown = false;
    bool m_Leaving = false;
};
