#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/config/Cohort.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/GeneralManager.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelManager.h"
#include "game/run/GameManager.h"

namespace {
// The pour: one ball every 0.2 s up to 80 balls in the cup, then faster,
// linearly, down to one every 0.075 s from 200 balls on.
constexpr float kPourDelay = 0.5f;
constexpr float kSlowInterval = 0.2f;
constexpr float kIntervalDrop = 0.125f;
constexpr float kFastFrom = 80.f;
constexpr float kFastRange = 120.f;
// The cup tips a quarter turn towards the nearer wall: clockwise (its mouth
// to the right) right of this much left of the middle, counter-clockwise
// beyond it; once tipped, it turns over to the other side when dragged past
// the middle by as much the other way.
constexpr float kTipAngle = -90.f;
constexpr float kTipDuration = 0.5f;
constexpr float kTurnOverAt = 0.75f;
constexpr float kTurnOverDuration = 0.35f;
constexpr float kControlBackAfterNextStep = 1.5f;
}  // namespace

float PlayerController::PourInterval(int nbBallInside) {
    float t = std::clamp((static_cast<float>(nbBallInside) - kFastFrom) / kFastRange, 0.f, 1.f);
    return kSlowInterval - kIntervalDrop * t;
}

void PlayerController::Awake() {
    m_GameManager = GameManager::Instance();
    m_GeneralManager = GeneralManager::Instance();
    if (m_GameManager) {
        m_GameManager->OnNextStep.Add(this, &PlayerController::OnNextStep);
        m_GameManager->OnStepCompleted.Add(this, &PlayerController::OnStepCompleted);
    }
    if (m_GeneralManager) m_GeneralManager->OnGameStart.Add(this, &PlayerController::OnGameStart);
}

void PlayerController::Start() {
    LastInputTime = Time::realtimeSinceStartup();
    m_CanMove = true;
    m_CanInteractWithObstacle = EvaluateCanInteractWithObstacle();
}

bool PlayerController::EvaluateCanInteractWithObstacle() const {
    return RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough();
}

void PlayerController::OnGameStart() {
    if (LevelManager* lm = LevelManager::Instance()) {
        const LevelCatalogue* catalogue = LevelCatalogue::Shared();
        const float w = lm->WidthLevel(), c = lm->m_LargeurBucket;
        const float h = catalogue ? catalogue->m_LevelGlobalInfoConfig.m_HauteurBucket : c;
        const float wall = catalogue ? catalogue->m_Templates.WallThickness : 1.f;
        m_CanTurnOver = CanTurnOver(w, h, wall);
        m_PosX_MinMax = CupBounds(w, c, h, wall);
    }
    if (m_BallBucketControlled) m_BallBucketControlled->m_IsReceivingExtraBalls = false;
}

bool PlayerController::CanTurnOver(float levelWidth, float cupHeight, float wallThickness) {
    // Turning over near the middle, the cup's body swings its height to
    // either side: the level must be wide enough for that.
    return 0.5f * levelWidth - 0.5f * wallThickness - kWallClearance >= cupHeight + kTurnOverAt;
}

Vector2 PlayerController::CupBounds(float levelWidth, float cupWidth, float cupHeight, float wallThickness) {
    // The design's travel, for a cup held by the corner of its rim.
    const Vector2 design(-0.5f * levelWidth - 0.5f * cupWidth + 2.f, 0.5f * levelWidth - 0.5f * cupWidth - 0.75f);
    // Our cup turns about the middle of its rim: upright it spans half its
    // width either side; tipped, its body lies its height to one side and
    // the pour leaves a little to the other. Tipped towards the nearer wall,
    // the body lies towards the middle and only the pour faces the wall;
    // where the level is too narrow to turn over, the cup always tips
    // clockwise and its body needs room on the left. Either way the cup
    // stays off the walls' inner faces and its stream lands inside.
    const float inner = 0.5f * levelWidth - 0.5f * wallThickness - kWallClearance;
    const float pour = std::max(0.5f * cupWidth, GameplayTemplates::Cup.PourOutHeight * cupHeight + kStreamHalfWidth);
    const float body = std::max(0.5f * cupWidth, cupHeight);
    const bool turnsOver = CanTurnOver(levelWidth, cupHeight, wallThickness);
    Vector2 bounds(std::max(design.x, -inner + (turnsOver ? pour : body)), std::min(design.y, inner - pour));
    // A level too narrow for both: the cup keeps to its middle.
    if (bounds.x > bounds.y) bounds.x = bounds.y = 0.5f * (bounds.x + bounds.y);
    return bounds;
}

void PlayerController::OnStepCompleted() {
    if (!m_GameManager || m_GameManager->m_CurrentStep < 0) return;
    m_CanMove = false;
    m_CanInteractWithObstacle = EvaluateCanInteractWithObstacle();
}

void PlayerController::OnNextStep() {
    if (!m_GameManager) return;
    m_BallBucketControlled = m_GameManager->m_ControlledBallBucket;
    if (m_GameManager->m_CurrentStep != 0) {
        if (m_BallBucketControlled) m_BallBucketControlled->MoveMeDown();
        SetControl(true, kControlBackAfterNextStep);
        m_CanInteractWithObstacle = EvaluateCanInteractWithObstacle();
    }
}

void PlayerController::CanGrabExtraBalls() {
    if (m_BallBucketControlled) m_BallBucketControlled->m_IsReceivingExtraBalls = true;
    SetControl(false, 0.f);
}

void PlayerController::SetControl(bool CanMove, float _delay) { StartCoroutine(SetControlAfter(CanMove, _delay)); }

Routine PlayerController::SetControlAfter(bool canMove, float delay) {
    if (delay > 0.f) co_await WaitForSeconds(delay);
    m_CanMove = canMove;
}

Vector3 PlayerController::PointerWorldPosition() const {
    Camera* cam = m_CameraPointToWorld ? m_CameraPointToWorld : Camera::main();
    if (!cam) return VectorNull;
    Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    // The plane z = 0, seen from the camera on the -z side.
    if (ray.direction.z > 0.00001f) return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    return VectorNull;
}

bool PlayerController::IsPointerOverSafeArea() {
    UI::Raycast(Input::mousePosition(), _raycastResults);
    const int ui = LayerMask::NameToLayer("UI");
    const int noStart = LayerMask::NameToLayer("NoStartArea");
    for (const UIRaycastResult& hit : _raycastResults)
        if (hit.layer == ui || hit.layer == noStart) return true;
    return false;
}

void PlayerController::Update() {
    if (Input::anyKeyDown()) LastInputTime = Time::realtimeSinceStartup();
    if (!m_GeneralManager || !m_GeneralManager->IsPlaying()) return;
    bool began = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool released = Input::GetMouseButtonUp(0);
    // The UI ray cast only when the finger lands, moves or lifts: a finger
    // resting on the screen keeps the answer it had.
    if (began || released || (held && Input::pointerDelta() != Vector2::zero())) m_OverSafeArea = IsPointerOverSafeArea();
    bool overSafeArea = (began || held || released) && m_OverSafeArea;

    if (m_CanInteractWithObstacle) {
        if (began && !overSafeArea) {
            m_CanInteractWithObstacle = false;
        } else {
            // This frame's input belongs to the interactive obstacles.
            return;
        }
    }
    if (!overSafeArea) {
        if (began) {
            PressDown();
        } else if (held) {
            Pressing();
        } else if (released && m_IsPressedDown) {
            // Only the release of a press that tipped the cup takes control
            // away: the release of the tap on the play button does not.
            SetControl(false, 0.f);
            m_IsPressedDown = false;
            if (m_BallBucketControlled) m_BallBucketControlled->HideLigneViseur();
        }
    }
}

void PlayerController::PressDown() {
    if (!m_CanMove || !m_BallBucketControlled) return;
    BallBucket* cup = m_BallBucketControlled;
    m_IsPressedDown = true;
    m_CanDrop = true;
    Vector3 p = PointerWorldPosition();
    if (p != VectorNull) {
        m_PositionMouseInitial = p.x;
        m_PositionInitial = cup->transform()->position().x;
    }
    m_TipAngle = m_CanTurnOver && cup->transform()->position().x < -kTurnOverAt ? -kTipAngle : kTipAngle;
    cup->InclineMe(m_TipAngle, kTipDuration);
    cup->ShowLigneViseur();
    if (m_GameManager) m_GameManager->ReleaseStarted();
    if (cup->NbBallInside > 0) StartCoroutine(ReleaseAllBalls(cup));
}

void PlayerController::Pressing() {
    // A hold that did not begin as a press on the cup (it began over the UI,
    // or before the game started) has no anchor to drag from.
    if (!m_IsPressedDown || !m_CanMove || !m_BallBucketControlled) return;
    Vector3 p = PointerWorldPosition();
    if (p == VectorNull) return;
    float x = m_PositionInitial + (p.x - m_PositionMouseInitial) * m_CoefDeplacement;
    if (x < m_PosX_MinMax.x || x > m_PosX_MinMax.y) {
        // Past a bound: re-anchor at the clamped cup and the current pointer,
        // so moving the pointer back moves the cup back at once.
        x = std::clamp(x, m_PosX_MinMax.x, m_PosX_MinMax.y);
        m_PositionMouseInitial = p.x;
        m_PositionInitial = x;
    }
    m_BallBucketControlled->MoveMeTo(x);
    // Dragged over to the other half: the cup turns over to pour towards that side.
    if (m_CanTurnOver && ((m_TipAngle < 0.f && x < -kTurnOverAt) || (m_TipAngle > 0.f && x > kTurnOverAt))) {
        m_TipAngle = -m_TipAngle;
        m_BallBucketControlled->InclineMe(m_TipAngle, kTurnOverDuration);
    }
}

Routine PlayerController::ReleaseAllBalls(BallBucket* cupPtr) {
    Ref<BallBucket> cup = cupPtr;
    ++m_RunningPours;
    OnStartPouring.Invoke(kSpeedUpDelay);
    co_await WaitForSeconds(kPourDelay);
    if (!cup) {
        --m_RunningPours;
        co_return;
    }
    cup->DisableAllColliders();
    float interval = PourInterval(cup->NbBallInside);
    int ballCount = 1;
    startDropTimer = Time::time();
    // Balls asked for and not created yet: the cup's count only drops when a
    // ball is created (on the pool's next tick), so without this the pour
    // would ask for one ball too many at its end.
    auto pending = std::make_shared<int>(0);
    while (true) {
        bool playing = m_GeneralManager && m_GeneralManager->IsPlaying();
        if (!cup || cup->NbBallInsideBuffer - *pending <= 0 || !playing || !m_CanDrop) {
            if (!Cohort::Is(Cohort::AB_PreviousVersion_1_6) && m_GameManager) m_GameManager->AllBallsHaveBeenReleased();
            break;
        }
        if (BallManager* balls = BallManager::Instance()) {
            BallRequest request;
            request.Pos = cup->transform()->position();
            Ref<BallBucket> target = cup;
            int count = ballCount;
            request.OnBallCreated = [target, count, pending](Ball* ball) {
                --*pending;
                if (target) target->RemoveBall(ball, count);
            };
            if (balls->RequestBall(request)) ++*pending;  // a refused request is simply skipped
        }
        co_await WaitForSeconds(interval);

        // End-game speed rules (0 or less: off), on the level's step 1 only.
        if (m_GameManager && m_GameManager->m_CurrentStep == 1) {
            const EndGameSpeedConfig& speed = RemoteConfigLoader::EndGameSpeedConfig;
            float elapsed = Time::time() - startDropTimer;
            if (speed.CutOffTime > 0.f && elapsed > speed.CutOffTime && cup) cup->RemoveAllBalls();
            if (speed.SpeedUp > 0.f && speed.MaxSpeed > 0.f) interval = std::max(speed.MaxSpeed, speed.SpeedUp * interval);
            if (speed.SkipStepRate > 0.f) ballCount = static_cast<int>(std::min(elapsed / speed.SkipStepRate, 1e6f)) + 1;
        }
    }
    --m_RunningPours;
}
