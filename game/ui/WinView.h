// The win screen, shown by the menu flow 2 s after a won level: "Level N",
// the level's score and the best score, the stars earned lit one by one and
// flown to the star counter, then the leaderboard's climb (or, without a
// leaderboard, the best-score badge when this level set it), then the
// continue button. Showing it advances the stored level number, so a player
// who quits here starts the next level on return; its continue button
// reloads the game scene.
//
// The star sequence runs on game time: a slower game slows it. The pieces
// later features plug in (the skin-unlock gauge, the pit-stop stars, the
// prompts and the rewarded-video offer) are hooks that do nothing today:
// without an advert only the continue button comes after the sequence.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/core/LevelResult.h"
#include "game/ui/View.h"

class Button;
class GameManager;
class GameObject;
class Image;
class Text;
class Transform;
class SkinUnlockPopUp;
class SkinUnlockProgress;

class WinView : public View<WinView> {
public:
    static constexpr const char* kCanvasName = "WinView";
    static constexpr const char* kContinuePath = "WinView/Frame/Card/Column/Continue";
    static constexpr float kFirstWait = 1.f;
    static constexpr float kStarGap = 0.2f;
    static constexpr float kFlightTime = 0.6f;
    static constexpr float kPopTime = 0.1f;
    static constexpr float kAfterClimb = 0.7f;

    GameManager* m_GameManager = nullptr;
    GameObject* m_NewWorldObject = nullptr;
    Text* m_TextStars = nullptr;
    GameObject* m_TravellingStar = nullptr;
    Image* m_Stars[3] = {nullptr, nullptr, nullptr};
    std::string m_SpriteStarCompleted = "star";
    Color m_ColorstarCompleted = Color::white();
    GameObject* m_ButtonContinue = nullptr;
    Text* m_TextLevel = nullptr;
    Text* m_TextScore = nullptr;
    Text* m_TextBestScore = nullptr;
    GameObject* m_AffichageBestScore = nullptr;
    std::vector<GameObject*> m_MenuNormalElements;
    std::vector<GameObject*> m_MenuLeaderboardElements;
    Image* m_StarsLeaderboard[3] = {nullptr, nullptr, nullptr};
    Text* m_TextLevelLeaderBoard = nullptr;
    Text* m_TextScoreLeaderboard = nullptr;
    Text* m_TextBestScoreLeaderBoard = nullptr;
    Transform* m_LeaderboardHolder = nullptr;
    int m_NbrStarsCollectedBeforeLevel = 0;
    bool m_RVIsFired = false;
    // The gauge towards the next skin (next to the star counter) and the popup when it is reached.
    SkinUnlockProgress* m_UnlockProgress = nullptr;
    SkinUnlockPopUp* m_UnlockPopUp = nullptr;
    bool isBonusLevel = false;

    // The whole sequence; once per visit (a second call changes nothing).
    void Show() override;
    // The continue button: the menu flow reloads the game scene.
    void OkClicked();
    void UpdateAffichageScore(int scoreToShow);
    // The gauge from the star total `startStars` to `endStars`, and the
    // popup of the skin when it reaches 100 % (also after a tripling video).
    void ShowGradualUnlock(int startStars, int endStars);
    void UpdateAffichageNbrStars(int n);
    // A star copy flies from `from` to `to` (world positions) in `timing`
    // seconds of game time, bent by its child "N2" going out to `curve` and
    // back; the counter then shows `nbrStarToShow`.
    void AnimateStarTravel(const Vector3& from, const Vector3& to, float timing, const Vector3& curve, int nbrStarToShow,
                           float delay, bool animIn, bool hasSound);
    void AnimateStarTravelCompleted(GameObject* starCopy, int nbrStarToShow, bool hasSound);

    bool IsShown() const { return m_Shown; }
    bool IsSequenceDone() const { return m_SequenceDone; }
    bool UsesLeaderboard() const { return m_UsesLeaderboard; }
    const LevelResult& Result() const { return m_Result; }
    // Flights under way.
    int FlyingStars() const { return m_Flying; }

    // The screen's canvas in the scene being built, hidden.
    static WinView* Create();
    // Its gallery state: a won level, in the middle of the leaderboard's climb.
    static void RegisterGallery();

private:
    Routine CompletedStarsSequence();
    // Hooks of the features still to come; each does nothing today.
    void ShowSkinUnlockGauge();
    Routine PitStopStars() { co_return; }
    void ShowPrompts() {}
    // The rewarded-video offer; false while there is no advert to offer.
    bool OfferRewardedVideo() { return false; }

    LevelResult m_Result;
    bool m_Shown = false;
    bool m_SequenceDone = false;
    bool m_UsesLeaderboard = false;
    int m_Flying = 0;
};
