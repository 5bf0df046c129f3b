#include "game/gameplay/AnimCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/ShakeCam.h"
#include "game/level/LevelCameraFit.h"
#include "game/level/LevelStep.h"
#include "game/run/GameManager.h"

void AnimCamera::Awake() {
    m_GameManager = GameManager::Instance();
    if (m_GameManager) m_GameManager->OnNextStep.Add(this, &AnimCamera::OnNextStep);
}

float AnimCamera::StepHeight(const LevelStep& levelStep) {
    return (levelStep.m_PosYMin + levelStep.m_PosYMax) * 0.5f + kStepOffset;
}

void AnimCamera::SetFirstPosition() {
    if (!m_GameManager || m_GameManager->m_LevelStepList.empty() || !m_GameManager->m_LevelStepList.front()) return;
    // A level built again in the same scene (the debug panel's rebuild)
    // starts from the top with nothing in flight.
    Tweens::Kill(transform());
    transform()->SetPosition(Vector3(0.f, StepHeight(*m_GameManager->m_LevelStepList.front()), 0.f));
}

void AnimCamera::OnNextStep() {
    if (!m_GameManager || m_GameManager->m_CurrentStep == 0) return;
    // Once the final bucket is framed the camera stays there.
    if (m_AlreadyInfinalPosition) return;
    const LevelStep* step = m_GameManager->m_CurrentLevelStep;
    if (!step) return;
    MoveTo(StepHeight(*step), kStepMoveDuration, Ease::Linear, kStepMoveDelay);
}

void AnimCamera::LookAtFinalBucket(const Vector3& m_PositionGoal) {
    if (m_AlreadyInfinalPosition) return;
    m_AlreadyInfinalPosition = true;
    MoveTo(m_PositionGoal.y + kFinalBucketOffset, kFinalBucketDuration, Ease::InOutSine);
}

void AnimCamera::MoveToPachinko(const Vector3& m_PositionGoal) {
    if (m_AlreadyInfinalPosition) return;
    m_AlreadyInfinalPosition = true;
    MoveTo(m_PositionGoal.y + kPachinkoOffset, kPachinkoDuration, Ease::Linear);
}

void AnimCamera::UpdateFinalHeight(float m_PosYGoal) {
    if (!N1) return;
    Tweens::Kill(N1);
    Tween::LocalMoveY(N1, m_PosYGoal + kFinalHeightOffset, kFinalHeightDuration).SetEase(Ease::Linear);
}

void AnimCamera::MoveTo(float y, float duration, Ease ease, float delay) {
    // A new move replaces one still under way (a step move still running
    // when the final bucket gets its first ball), so the two never pull the
    // rig in turns.
    Tweens::Kill(transform());
    Tween::MoveY(transform(), y, duration).SetEase(ease).SetDelay(delay);
}

GameObject* AnimCamera::CreateRig(float levelWidth, float widthMargin, float minHalfHeight) {
    GameObject* rig = GameObject::Create("CameraRig");
    GameObject* n1 = GameObject::Create("N1", rig->transform());
    GameObject* shake = GameObject::Create("Shake", n1->transform());
    GameObject* camera = LevelCameraFit::CreateCamera(levelWidth, widthMargin, minHalfHeight);
    camera->transform()->SetParent(shake->transform(), true);

    auto* director = rig->AddComponent<AnimCamera>();
    director->Camera = camera->GetComponent<::Camera>();
    director->N1 = n1->transform();
    rig->AddComponent<ShakeCam>()->N_Shake = shake->transform();
    return rig;
}
