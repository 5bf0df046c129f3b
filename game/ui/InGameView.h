// The HUD over the level while it is played: the level number, the steps
// of the level as a progress bar, the score against the three star goals
// (a gauge with a star mark at each goal), the coin counter when a coin
// feature is on, the replay button, and the fever's multiplier label, the
// speed-up button's place and the level banner.
//
// It follows the level's score as it changes: each star whose goal the
// score has reached lights, one after another, however many one update
// passes. A hidden HUD (alpha 0) takes no taps.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"

class Button;
class CanvasGroup;
class CurrencyView;
class GameManager;
class GameObject;
class Image;
class LevelBanner;
class ProgressBar;
class Text;
struct LevelInfo;

class InGameView : public SingletonMB<InGameView> {
public:
    static constexpr const char* kCanvasName = "InGameView";
    static constexpr const char* kReplayPath = "InGameView/SafeArea/Column/TopBar/Left/Replay";

    GameManager* m_GameManager = nullptr;
    Text* m_TextCoins = nullptr;  // the money count (kept hidden: the visible counter is CurrencyView)
    Text* m_TextScore = nullptr;
    Text* m_TextLevel1 = nullptr;
    Image* m_JaugeRemplissage = nullptr;
    GameObject* m_ButtonReplay = nullptr;
    Image* m_ImageStar[3] = {nullptr, nullptr, nullptr};
    std::string m_SpriteStarCollected = "icon_star";
    // The tint of a reached mark, as a theme type.
    std::string m_ColorStarCollected = "StarOn";
    int m_NbrStarCompleted = 0;
    Text* m_TextMult = nullptr;
    Text* m_TextAddscore = nullptr;
    Text* m_CongratsText = nullptr;
    GameObject* m_CongratsObject = nullptr;
    std::vector<std::string> m_CongratsList;
    // The speed-up button's place (its behaviour comes with the fever).
    GameObject* FsSpeedUpButton = nullptr;
    LevelBanner* m_LevelBanner = nullptr;
    ProgressBar* m_ProgressBar = nullptr;
    CurrencyView* m_CurrencyView = nullptr;
    CanvasGroup* m_Group = nullptr;

    void Awake() override;
    void LateUpdate() override;

    void Show();
    void Hide();
    void UpdateAffichageCoin(int value);
    void UpdateAffichageScore(int value);
    void UpdateAffichageLevel(int value);
    void HideScoreMult();
    void ReplayClicked();
    void AskRetryGame();
    void RestartGame();
    void ShowAddscore(int value);
    void ReleaseAddScore();
    void ShowCongrats(float m_Coef);

    bool IsShown() const;
    int ShownScore() const { return m_ShownScore; }

    static InGameView* Create();
    static void RegisterGallery();

private:
    void OnGameStart();
    void OnFeverOff();
    void OnEnterMenu();
    void OnNextStep();
    void OnGameWin();
    void OnLevelCreated(const LevelInfo& info);
    void LightStar(int k);
    void PlaceStarMarks();

    int m_ShownScore = 0;
    bool m_Following = false;  // the score is followed from the start of play
};
