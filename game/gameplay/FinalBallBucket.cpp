#include "game/gameplay/FinalBallBucket.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"

void FinalBallBucket::Awake() {
    m_GameManager = FindObjectOfType<GameManager>();
    if (m_GameManager) m_GameManager->OnGoalUpdated.Add(this, &FinalBallBucket::OnGoalUpdated);
}

void FinalBallBucket::Start() {
    if (m_ExtraStar) m_ExtraStar->SetActive(false);
    if (m_ExtraStarBackground) m_ExtraStarBackground->SetActive(false);
}

void FinalBallBucket::OnGoalUpdated() { UpdateTextNbrBalls(0); }

void FinalBallBucket::OnGameWin() {}

void FinalBallBucket::Init(float m_Largeur, float _HauteurBucket, const std::array<GameObject*, 2>& _GlissiereBottom) {
    m_GlissiereBottom = _GlissiereBottom;
    m_HauteurBucket = _HauteurBucket;
    transform()->SetLocalScale(Vector3(m_Largeur, _HauteurBucket, m_Largeur));
    m_BallInsideList.clear();
    if (m_N2) m_N2->SetLocalPosition(Vector3(0.f, -m_HauteurStepMax, 0.f));
    if (m_N1) m_N1->SetLocalPosition(Vector3::zero());
    if (IsPachinko)
        for (GameObject* g : m_GlissiereBottom)
            if (g) g->SetActive(false);
}

void FinalBallBucket::ReceiveBall(Ball* ball) {
    if (!ball) return;
    if (IsPachinko && PachinkoStarted) return;
    NbBallInsideBuffer += ball->m_BallValue;
    NbBallInside += 1;
    m_BallInsideList.push_back(ball);
    if (m_GameManager) m_GameManager->FinalCollectBall(ball, 1, NbBallInside, NbBallInsideBuffer, false);
    ball->m_IsInsideFinal = true;
    ball->FeverOff();
    UpdateTextNbrBalls(NbBallInsideBuffer);
}

void FinalBallBucket::ForceReceiveBall(Ball* ball, int multiplier) {
    NbBallInsideBuffer += multiplier;
    NbBallInside += multiplier;
    m_BallInsideList.push_back(ball);
    if (m_GameManager) {
        m_GameManager->FinalCollectBall(ball, 1, NbBallInside, NbBallInsideBuffer, true);
        m_GameManager->PachinkoBallReceived(1.f);
    }
    if (ball) {
        ball->m_IsInsideFinal = true;
        ball->FeverOff();
    }
    UpdateTextNbrBalls(NbBallInsideBuffer);
}

void FinalBallBucket::UpdateStarDisplay(int m_StarID, float m_CoefRemplissage) {
    if (m_StarID < 1 || m_StarID > 3) return;
    m_StarFill[static_cast<size_t>(m_StarID - 1)] = m_CoefRemplissage;
    if (m_StarID == 1) m_StarGroupAlpha = 1.f;
}

void FinalBallBucket::AffichageStarCompleted(int m_StarID) {
    if (m_StarID < 1 || m_StarID > 3) return;
    m_StarFill[static_cast<size_t>(m_StarID - 1)] = 1.f;
    m_StarCompleted[static_cast<size_t>(m_StarID - 1)] = true;
    if (m_StarID == 3) ExploseBucket();
}

void FinalBallBucket::UpdateTextNbrBalls(int _NbrToShow) {
    int reduced = m_GameManager ? m_GameManager->BallsReduced : 0;
    int goal = m_GameManager ? m_GameManager->m_GoalStar1 : 0;
    int shown = _NbrToShow + reduced;
    if (m_TextNbrBalls) m_TextNbrBalls->SetActive(true);
    m_ShownText = std::to_string(shown) + "/" + std::to_string(goal);
    if (IsPachinko && shown >= goal && !PachinkoStarted) UnlockLock();
}

void FinalBallBucket::UpdateHauteurStep() {
    m_FloorDepth = m_HauteurStepMax * std::min(1.f, static_cast<float>(NbBallInside) / kFloorFullAt);
}

void FinalBallBucket::UnlockLock() { OpenPinField(); }

void FinalBallBucket::OpenPinField() {
    PachinkoStarted = true;
    if (m_N1) m_N1->gameObject()->SetActive(false);
    if (m_N2) m_N2->gameObject()->SetActive(false);
    StartPachinkoAnimations();
    if (m_GameManager) m_GameManager->PachinkoBallReceived(5.f);
}

void FinalBallBucket::StartPachinkoAnimations() {
    for (GameObject* g : _pachinkoAnimations)
        if (g) g->SetActive(true);
}

void FinalBallBucket::ExploseBucket() {
    if (m_CupObject) m_CupObject->SetActive(false);
    for (GameObject* g : m_GlissiereBottom)
        if (g) g->SetActive(false);
    m_IsExplosed = true;
}

void FinalBallBucket::FillInBonusStar(float x) {
    if (m_ExtraStar) m_BonusStarFill = x;
}

void FinalBallBucket::ShowStar() {
    if (m_ExtraStar) m_ExtraStar->SetActive(true);
    if (m_ExtraStarBackground) m_ExtraStarBackground->SetActive(true);
    if (m_NormalStarBackground) m_NormalStarBackground->SetActive(false);
}

Vector3 FinalBallBucket::FloorPosition() const {
    Vector3 p = m_N1 ? m_N1->position() : transform()->position();
    return p - Vector3(0.f, m_HauteurBucket, 0.f);
}
