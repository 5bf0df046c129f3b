// The win screen, shown by the menu flow 2 s after a won level: "Level N",
// the level's score and the best score, the stars earned lit one by one and
// flown to the star counter, then the leaderboard's climb (or, without a
// leaderboard, the best-score badge when this level set it), the prompts
// (the unlocked-skin prompt, the free gift), and the rewarded-video offer
// that triples the stars (the coins on a coin bonus level) before the
// continue button. Showing it advances the stored level number, so a player
// who quits here starts the next level on return; its continue and
// no-thanks buttons reload the game scene.
//
// The sequences run on game time: a slower game slows them. Without an
// advert only the continue button comes after the sequence; with one, the
// video button, and 2 s later the no-thanks button unless a video button was
// pressed. The star counter always ends on the stored star total: the extra
// stars of the level (walls, pit stops) fly too, and the video's tripled
// gain counts them.
//
// Hooks the features fill (each does nothing while its feature is absent;
// keep their names and signatures):
//   ShowSkinUnlockGauge()          the skin-unlock gauge, first thing shown;
//   ShowGradualUnlock(from, to)    that gauge moving from one star total to
//                                  another (also after the video's stars);
//   PitStopStars()                 awaited after the level's stars: the
//                                  pit-stop bar's three stars;
//   ShowSkinPrompt(), ShowFreeGift()  asked in that order by ShowPrompts(),
//                                  which returns only once the popup queue
//                                  is empty, so no card screen ever overlaps
//                                  another or the video offer.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/core/LevelResult.h"
#include "game/ui/View.h"

class Button;
class GameManager;
class GameObject;
class Image;
class MarginContainer;
class SafeAreaPanel;
class ProgressBar;
class Text;
class Transform;
class SkinUnlockPopUp;
class SkinUnlockProgress;

class WinView : public View<WinView> {
public:
    static constexpr const char* kCanvasName = "WinView";
    static constexpr const char* kContinuePath = "WinView/Frame/Card/Column/Continue";
    static constexpr const char* kRVPath = "WinView/Frame/Card/Column/RV";
    static constexpr const char* kCoinsRVPath = "WinView/Frame/Card/Column/CoinsRV";
    static constexpr const char* kNoThanksPath = "WinView/Frame/Card/Column/NoThanks";
    static constexpr float kFirstWait = 1.f;
    static constexpr float kStarGap = 0.2f;
    static constexpr float kFlightTime = 0.6f;
    static constexpr float kPopTime = 0.1f;
    static constexpr float kAfterClimb = 0.7f;
    static constexpr float kNoThanksDelay = 2.f;
    // The video's stars: a first wait, a flight, the gap between two, the end.
    static constexpr float kMultipliedFirstWait = 0.25f;
    static constexpr float kMultipliedFlightTime = 0.8f;
    static constexpr float kMultipliedDelay = 0.25f;
    static constexpr float kMultipliedGap = 0.1f;
    static constexpr float kMultipliedEndWait = 0.5f;

    GameManager* m_GameManager = nullptr;
    GameObject* m_NewWorldObject = nullptr;
    Text* m_TextCoins = nullptr;
    Text* m_TextStars = nullptr;
    GameObject* m_TravellingStar = nullptr;
    float MoneyBefore = 0.f;
    Image* m_Stars[3] = {nullptr, nullptr, nullptr};
    std::string m_SpriteStarCompleted = "star";
    Color m_ColorstarCompleted = Color::white();
    GameObject* m_ButtonContinue = nullptr;
    GameObject* m_ButtonNoThanks = nullptr;
    GameObject* m_ButtonRV = nullptr;
    GameObject* m_ButtonCoinsRV = nullptr;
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
    ProgressBar* m_ProgressBar = nullptr;
    // The skin-unlock gauge's place on the card, at its top (off unless the
    // shop shows its gauge in it).
    Transform* m_UnlockProgressHolder = nullptr;
    // The gauge towards the next skin (in that place) and the popup when it is reached.
    SkinUnlockProgress* m_UnlockProgress = nullptr;
    SkinUnlockPopUp* m_UnlockPopUp = nullptr;
    int m_NbrStarsCollectedBeforeLevel = 0;
    bool m_RVIsFired = false;
    bool isBonusLevel = false;

    // The whole sequence; once per visit (a second call changes nothing).
    void Show() override;
    void Update() override;
    // Not called by the game: the group goes at once, taking no taps.
    void Hide() override;
    // The continue and no-thanks buttons: the menu flow reloads the game scene.
    void OkClicked();
    // The two video buttons: the video, then its reward.
    void RVClicked();
    // The stars button, or on a coin bonus level the coins button, takes `isEnabled`; the other is off.
    void EnableRVButton(bool isEnabled);
    // The skin-unlock gauge moving from `startStars` to `endStars`, and the
    // popup of the skin when it reaches 100 % (also after a tripling video).
    void ShowGradualUnlock(int startStars, int endStars);
    void UpdateAffichageScore(int scoreToShow);
    void UpdateAffichageNbrStars(int n);
    // Not called by the game: the coin text shows the money.
    void UpdateAffichageCoin();
    // Not called by the game: the new-world badge grows in.
    void NewWorld();
    // A star copy flies from `from` to `to` (world positions) in `timing`
    // seconds of game time, bent by its child "N2" going out to `curve` and
    // back; the counter then shows `nbrStarToShow`.
    void AnimateStarTravel(const Vector3& from, const Vector3& to, float timing, const Vector3& curve, int nbrStarToShow,
                           float delay, bool animIn, bool hasSound);
    void AnimateStarTravelCompleted(GameObject* starCopy, int nbrStarToShow, bool hasSound);

    bool IsShown() const { return m_Shown; }
    // The continue button is up (the screen can be left).
    bool IsSequenceDone() const { return m_SequenceDone; }
    // The video offer is up (a video button, later the no-thanks button).
    bool IsOfferingVideo() const { return m_Offering; }
    bool UsesLeaderboard() const { return m_UsesLeaderboard; }
    const LevelResult& Result() const { return m_Result; }
    // Flights under way.
    int FlyingStars() const { return m_Flying; }
    // The star counter's world position, where the stars land.
    Vector3 CounterPosition() const;
    // The stars owned once this level's count so far has flown: those before
    // it, the collected ones (with the pit-stop stars given so far) and the
    // extra ones. The counter's value after the latest flight.
    int StarsOwnedNow() const;

    // The screen's canvas in the scene being built, hidden.
    static WinView* Create();
    // Its gallery state: a won level, in the middle of the leaderboard's climb.
    static void RegisterGallery();

private:
    Routine CompletedStarsSequence();
    Routine MultipliedStarsSequence(int gain);
    Routine NoThanksAfterDelay();
    Routine NewWorldBadge();
    void ShowProgressBar();
    // A card taller or wider than the frame's room (the features' pieces on a
    // short screen over a banner) shrinks to fit, so every button stays on
    // screen and free to tap.
    void FitCard();
    void ActivateContinue();
    void OnVideoClosed(bool isCompleted);

    // --- Hooks the features fill -------------------------------------------
    // First step of Show: the skin-unlock gauge (or its object switched off).
    void ShowSkinUnlockGauge();
    // After the level's stars: the pit-stop bar's stars, awaited.
    Routine PitStopStars();
    // The unlocked-skin prompt and the free gift, in that order, then waits
    // until the popup queue is empty.
    Routine ShowPrompts();
    // Each opens its card screen through the popup queue (or awaits its own end).
    Routine ShowSkinPrompt();
    Routine ShowFreeGift();
    // The video offer: false (and nothing shown) when no video is available.
    bool OfferRewardedVideo();

    LevelResult m_Result;
    RandomGenerator m_Draws;
    SafeAreaPanel* m_Frame = nullptr;  // clear of the notch, the home bar and a banner
    MarginContainer* m_Card = nullptr;
    bool m_Shown = false;
    bool m_SequenceDone = false;
    bool m_UsesLeaderboard = false;
    bool m_Offering = false;
    bool m_Left = false;
    int m_Flying = 0;
};
