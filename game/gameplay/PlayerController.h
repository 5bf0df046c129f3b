// Scene singleton of the game scene: the player's hold on the current cup.
// A press tips the cup and starts pouring it (one new ball every 0.2 s,
// faster past 80 balls, down to 0.075 s from 200 balls); a drag moves the cup
// sideways within the level's walls; a press on a UI element or on the
// "NoStartArea" layer does nothing.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/SingletonMB.h"

class BallBucket;
class Camera;
class GameManager;
class GeneralManager;

class PlayerController : public SingletonMB<PlayerController> {
public:
    static constexpr Vector3 VectorNull{-100000.f, -100000.f, -100000.f};

    BallBucket* m_BallBucketControlled = nullptr;
    Camera* m_CameraPointToWorld = nullptr;
    float m_PositionInitial = 0.f;
    float m_PositionMouseInitial = 0.f;
    float m_CoefDeplacement = 1.f;
    Vector2 m_PosX_MinMax{-6.f, 6.f};
    // Room kept between the cup and a wall's inner face, and half the
    // stream's width beside where the pour leaves the cup (world units).
    static constexpr float kWallClearance = 0.1f;
    static constexpr float kStreamHalfWidth = 0.6f;
    // The cup's travel (its pivot, the middle of its rim) in a level of
    // that width: the cup, upright or tipped, stays inside the walls and
    // its pour lands inside the level.
    static Vector2 CupBounds(float levelWidth, float cupWidth, float cupHeight, float wallThickness);
    // Whether the tipped cup may turn over to pour towards the other wall.
    static bool CanTurnOver(float levelWidth, float cupHeight, float wallThickness);
    bool m_CanTurnOver = false;
    float m_TipAngle = -90.f;  // the held cup's tilt: -90 pours to the right, 90 to the left
    bool m_CanMove = false;
    bool m_CanDrop = false;
    bool m_IsPressedDown = false;
    bool m_CanInteractWithObstacle = false;
    // When the player last touched the screen, in seconds of real time
    // (Time::realtimeSinceStartup): the idle advert measures from it, so
    // moving the device's date and time neither opens nor holds it back. Any
    // touch counts, in every game state; the scene's start counts as one.
    double LastInputTime = 0.0;
    float startDropTimer = 0.f;
    // Seconds after a pour starts at which the speed-up button may show.
    static constexpr float kSpeedUpDelay = 10.f;
    // A pour started: the speed-up button's timer starts with kSpeedUpDelay.
    Event<float> OnStartPouring;

    // The rewarded extra-ball offer: the held cup accepts extra balls and the
    // player loses control at once.
    void CanGrabExtraBalls();
    // After `_delay` seconds of game time, m_CanMove = CanMove.
    void SetControl(bool CanMove, float _delay);

    // The pointer's world point on the plane z = 0, or VectorNull.
    Vector3 PointerWorldPosition() const;
    // Whether the pointer is over the safe area (a UI element or "NoStartArea").
    bool IsPointerOverSafeArea();

    // Seconds between two balls of a pour from a cup holding `nbBallInside`.
    static float PourInterval(int nbBallInside);

    // Pours currently running (for tests and tools).
    int RunningPours() const { return m_RunningPours; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnGameStart();
    void OnStepCompleted();
    void OnNextStep();
    void PressDown();
    void Pressing();
    Routine ReleaseAllBalls(BallBucket* cup);
    Routine SetControlAfter(bool canMove, float delay);
    bool EvaluateCanInteractWithObstacle() const;

    GameManager* m_GameManager = nullptr;
    GeneralManager* m_GeneralManager = nullptr;
    int m_RunningPours = 0;
    std::vector<UIRaycastResult> _raycastResults;  // reused buffer of UI ray hits
    bool m_OverSafeArea = false;  // the last ray cast's answer, kept while the finger rests
};
