// The resting bonus: a player back after several hours away gets free balls
// for the next level. A panel with a cup and three balls counts "+N BALLS"
// up to the bonus and offers a video that doubles it; the close button
// claims. The longer the absence between MinHours and MaxHours, the more
// balls between MinBalls and MaxBalls.
//
// The moment of the last claim (or of the first check) is stored under
// "Ostrel.Optimization.RestingBonus.Start" as a date code (TimeController).
// A component of the game scene: on its first frame, with the flag
// RestingBonus on and a bonus due, the panel opens in its turn of the popup
// queue (after any card screen asked for before it), the amount worked out
// on that first frame.
//
// Settled rules:
//   - the amount is fixed when the panel opens: that amount, or twice it
//     after the video, is what the claim pays;
//   - the video button shows only while a video is available;
//   - the open panel takes every tap below it until it closes, so play
//     cannot start under it;
//   - a stored moment that does not read (not a number, not a date code) is
//     one error naming the key; the clock restarts now and no bonus is given;
//   - a stored moment in the future (the clock went back) gives no bonus,
//     and one more than MaxHours ahead restarts the clock now, so moving the
//     clock can neither farm a bonus nor lock it away.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/SingletonMB.h"

class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
class UiParticles;

class RestingBonusController : public SingletonMB<RestingBonusController> {
public:
    static constexpr const char* kStartKey = "Ostrel.Optimization.RestingBonus.Start";
    static constexpr const char* kCanvasName = "RestingBonus";
    static constexpr const char* kRVPath = "RestingBonus/Window/Center/Card/Column/RV";
    static constexpr const char* kNoThanksPath = "RestingBonus/Window/Center/Card/Column/NoThanks";

    // The panel's elements (set by Create).
    Ref<Image> _ribbon, _cup, _ball1, _ball2, _ball3;
    Ref<Transform> _ball1Socket, _ball2Socket, _ball3Socket;
    Ref<Transform> _ballsParent;
    Ref<Transform> _rvButton, _noThanksButton;
    Ref<Text> _youGot1Text, _youGot2Text, _youGot3Text;
    Ref<Text> _balls1Text, _balls2Text, _balls3Text;
    Ref<UiParticles> _particlesConfetti;
    Ref<Transform> _particlesRays;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _backdrop;
    Ref<UiParticles> m_FxUnlock;  // the burst at the player's cup after a claim
    bool isRewarded = false;

    // The bonus now, 0 when none (see the header comment for a stored
    // moment that is absent, bad or ahead of now).
    int GetRestingBonus();
    // Opens the panel for `balls` and plays its timeline.
    void Show(int balls);
    void OnRVPressed();
    void OnRVRewarded(bool rewarded);
    void OnNoThanksPressed();
    // Restarts the clock, pays `quantity` into the held cup, closes the
    // panel; 0.5 s later a burst at the cup and the level-passed sound.
    void AddBallsToNextGame(int quantity);
    // The video doubled the bonus: the count climbs from balls / 2 to balls.
    void DoubleAnimation(int balls);

    // Whether the panel is up; the amount it shows (fixed when it opened).
    bool IsOpen() const { return m_Open; }
    // A bonus is due and the panel waits for its turn in the popup queue.
    bool IsWaiting() const { return m_Waiting; }
    int ShownBalls() const { return m_ShownBalls; }
    // "+12 BALLS"
    static std::string BallsText(int balls);

    void Start() override;
    void Update() override;
    void OnDestroySpecific() override;

    // The controller and its panel in the current scene (the panel closed).
    static RestingBonusController* Create();
    static void RegisterGallery();

private:
    void SetBallsText(int balls);
    void ClosePanel();
    void PlayTimeline(int balls);
    bool ReadStoredMoment(int64_t& unixSeconds);

    bool m_Open = false;
    bool m_Waiting = false;    // in the popup queue
    bool m_HoldsTurn = false;  // the panel is the queue's turn
    bool m_Claimed = false;
    bool m_VideoPending = false;
    bool m_RVShown = false;  // the timeline has brought the video button up
    int m_ShownBalls = 0;
    Ref<Canvas> m_Canvas;
    Vector3 m_BallPlaces[3];  // each ball's resting place in the stage
    // From the stage's centre down to the count's centre, canvas units.
    static constexpr float kCountBelowStage = 260.f + 24.f + 110.f + 24.f + 75.f;
    Sequence m_Timeline;
};
