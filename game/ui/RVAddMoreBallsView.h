// The buttons of the rewarded extra-ball offers, on a canvas of their own
// over the level:
//   - the start-of-level offer (in the menu): a video button showing how many
//     balls it adds to the first cup, the number rolling before it settles;
//   - the between-steps offer (while the game is Paused): a video button
//     with the factor on the held cup ("3X"), rolling likewise, and a play
//     button that goes on without a video. Once the video button is pressed
//     both go; should the video then fail, the resume control stays shown for
//     as long as the game is Paused, so the player can always go on.
// Every wait and animation runs on game time, which runs on under an advert.
//
// RVAddMoreBalls [StartArea/Column [Spacer, StartOffer [Button [Icon, Count, Label]]],
//     SafeArea/Column [Spacer, InterStep [Button [Icon, Mult, Label]], Play [Button [Label], Resume [Label]], Spacer]]
#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/ui/View.h"

class Button;
class Image;
class RVAddMoreBallsManager;
class Text;

class RVAddMoreBallsView : public View<RVAddMoreBallsView> {
public:
    static constexpr const char* kCanvasName = "RVAddMoreBalls";
    static constexpr const char* kStartOfferPath = "RVAddMoreBalls/StartArea/Column/StartOffer/Button";
    static constexpr const char* kInterStepPath = "RVAddMoreBalls/SafeArea/Column/InterStep/Button";
    static constexpr const char* kPlayPath = "RVAddMoreBalls/SafeArea/Column/Play/Button";
    // The play control (onButtonPlayInterStep) left after a failed video.
    static constexpr const char* kResumePath = "RVAddMoreBalls/SafeArea/Column/Play/Resume";

    // The rolling numbers' ticks, the pop and the pulse (game time).
    static constexpr int kStartTicks = 15;
    static constexpr int kInterStepTicks = 20;
    static constexpr float kTick = 0.05f;
    static constexpr float kInterStepDelay = 1.f;

    Text* m_TextNbrBalls = nullptr;
    Button* m_Button = nullptr;
    Transform* m_N_Button = nullptr;
    Button* m_ButtonInterStep = nullptr;
    Button* m_ButtonPlay = nullptr;
    Transform* m_N_ButtonInterStep = nullptr;
    Text* m_TextMult = nullptr;
    // The resume control (onButtonPlayInterStep), shown while Paused with
    // the between-steps buttons gone.
    GameObject* m_PlayInterStep = nullptr;
    bool wasShowing = false;

    void ShowBeginingAddMoreBalls(int ValuetoShow, Vector2 m_NbrBallsAddedMinMax);
    void ShowInterStepMultBalls(int ValuetoShow, Vector2 m_MultMinMax);
    void HideBeginingAddMoreBalls();
    void HideInterStepMultBalls();
    void ButtonBeginingAddMoreBallsClicked();
    void ButtonInterStepMultBallsClicked();
    void ButtonPlayClicked();
    // The drawer shop: true when a drawer opens (remembers whether the
    // start-of-level button was up and hides it), false when all have closed.
    void TemporaryHide(bool hide);

    // Whether a rolling sequence is still running (tests).
    bool IsStartRolling() const { return static_cast<bool>(m_StartRoutine); }
    bool IsInterStepRolling() const { return static_cast<bool>(m_InterStepRoutine); }

    void Awake() override;
    void Update() override;

    static RVAddMoreBallsView* Create();
    // The gallery's start-of-level and between-steps offers.
    static void RegisterGallery();

private:
    Routine BeginingSequence(int value, Vector2 range);
    Routine InterStepSequence(int value, Vector2 range);
    // Scale in from 0.2, roll `ticks` numbers, settle on the value, pop and pulse.
    Routine Roll(Transform* part, Text* text, int value, Vector2 range, int ticks, bool factor);
    static void Pop(Transform* part);

    CoroutineHandle m_StartRoutine;
    CoroutineHandle m_InterStepRoutine;
    bool m_TemporaryHidden = false;
    bool m_InterStepOffered = false;  // offered since the game was last Playing
};
