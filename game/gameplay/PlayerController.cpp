#include "game/gameplay/PlayerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"

void PlayerController::Awake() {
    m_GameManager = FindObjectOfType<GameManager>();
    if (m_GameManager) {
        m_GameManager->OnNextStep.Add(this, &PlayerController::OnNextStep);
        m_GameManager->OnStepCompleted.Add(this, &PlayerController::OnStepCompleted);
    }
}

void PlayerController::Start() {
    m_CanMove = true;
    m_CanInteractWithObstacle = EvaluateCanInteractWithObstacle();
}

bool PlayerController::EvaluateCanInteractWithObstacle() const { return false; }

void PlayerController::OnGameStart() {}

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
        SetControl(true, 1.5f);
        m_CanInteractWithObstacle = EvaluateCanInteractWithObstacle();
    }
}

void PlayerController::CanGrabExtraBalls() {
    if (m_BallBucketControlled) m_BallBucketControlled->m_IsReceivingExtraBalls = true;
    SetControl(false, 0.f);
}

void PlayerController::SetControl(bool _CanMove, float _delay) { StartCoroutine(SetControlAfter(_CanMove, _delay)); }

Routine PlayerController::SetControlAfter(bool canMove, float delay) {
    if (delay > 0.f) co_await WaitForSeconds(delay);
    m_CanMove = canMove;
}

Vector3 PlayerController::PointerWorldPosition() const {
    Camera* cam = m_CameraPointToWorld ? m_CameraPointToWorld : Camera::main();
    if (!cam) return VectorNull;
    Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    if (ray.direction.z > 0.00001f) return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    return VectorNull;
}

bool PlayerController::IsPointerOverSafeArea() const { return false; }

void PlayerController::PressDown() {}

void PlayerController::Pressing() {
    if (!m_CanMove || !m_BallBucketControlled) return;
    Vector3 p = PointerWorldPosition();
    if (p == VectorNull) return;
    float x = m_PositionInitial + (p.x - m_PositionMouseInitial) * m_CoefDeplacement;
    if (x < m_PosX_MinMax.x || x > m_PosX_MinMax.y) {
        // Past a bound: re-anchor, so moving back moves the cup back at once.
        x = std::clamp(x, m_PosX_MinMax.x, m_PosX_MinMax.y);
        m_PositionMouseInitial = p.x;
        m_PositionInitial = x;
    }
    m_BallBucketControlled->MoveMeTo(x);
}

Routine PlayerController::ReleaseAllBalls(BallBucket* /*cup*/) { co_return; }

void PlayerController::Update() {}
