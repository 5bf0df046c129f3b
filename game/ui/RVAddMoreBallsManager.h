// The rewarded extra-ball offers: when they appear, what they roll and what
// they grant.
//   - Start of level (in the menu, from level 3, a video available): a video
//     adds m_NbrBallsAdded balls to the first cup.
//   - Between steps (from the second step on, the held cup holding 1 to 999
//     balls, a video available): the game is Paused and a video multiplies
//     the balls in the held cup by m_Multiplicator (at most 2 past 500 balls,
//     at most 3 past 100); the play button goes on without one.
// With no advert available (the local facade) neither ever shows and the
// game is never Paused. The ranges come from assets/offers.json; a broken
// file keeps both offers off.
//
// Advert callbacks follow the engine's lifetime rule for lambdas: each
// captures a Ref to the manager and does nothing once it is gone (a level
// reloaded under the advert).
#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/foundation/SingletonMB.h"

class BallBucket;
class GameObject;
class Prefab;
class RVAddMoreBallsView;

class RVAddMoreBallsManager : public SingletonMB<RVAddMoreBallsManager> {
public:
    static constexpr const char* FxOfferName = "FxOffer";
    static constexpr const char* FxUnlockName = "FxUnlock";
    static constexpr int kMaxBallsInterStep = 1000;
    static constexpr float kStartFxDelay = 0.75f;
    static constexpr float kInterStepFxDelay = 2.f;
    static constexpr float kUnlockDelay = 0.5f;

    RVAddMoreBallsView* m_RVAddMoreBallsView = nullptr;
    Vector2 m_NbrBallsAddedMinMax{2.f, 5.f};
    Vector2 m_NbrBallsMultiplicatorMinMax{2.f, 3.f};
    int m_NbrBallsAdded = 0;
    int m_Multiplicator = 0;
    const Prefab* m_FxOffer = nullptr;
    Ref<GameObject> m_FxOfferCreated;
    const Prefab* m_FxUnlock = nullptr;

    // Whether offers.json loaded (else the offers stay off).
    bool IsEnabled() const { return m_Enabled; }

    bool CanShow() const;
    void ShowBeginingAddMoreBalls();
    void Hide();
    bool CanShowInterStep() const;
    void OnNextStep();
    void ShowInterStep();
    void ButtonBeginingAddMoreBallsClicked();
    void ButtonInterStepMultBallsClicked();
    void ResumeGame();

    // The roll: u uniform in [0, 1], t = 1 - cos(u pi / 2), min + (max - min) t,
    // rounded to the nearest whole number, halves to the even one.
    static int Roll(Vector2 minMax, float u);
    static int RoundHalfToEven(float v);
    // The factor the held cup allows: at most 2 past 500 balls, 3 past 100.
    static int Cap(int factor, int ballsInCup);
    // The rolls' own random source (so an offer leaves the game's draws
    // alone); tools and tests seed it.
    static RandomGenerator& Source();

    // The offer and unlock effects' templates (once per process).
    static void RegisterTemplates();
    static RVAddMoreBallsManager* Create();

    void Awake() override;
    void OnDestroySpecific() override;

private:
    void OnGameStart();
    void OnBeginingReward(bool IsCompleted);
    void OnInterStepReward(bool IsCompleted);
    void DeleteOfferEffect();
    Routine OfferEffect(float delay);
    Routine UnlockEffect();
    BallBucket* HeldCup() const;

    bool m_Enabled = false;
    CoroutineHandle m_OfferEffectRoutine;
};
