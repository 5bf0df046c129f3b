#include "game/gameplay/BallBucket.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"

void BallBucket::Awake() { m_GameManager = FindObjectOfType<GameManager>(); }

void BallBucket::OnDestroy() {}

void BallBucket::Init(float m_Largeur, float m_HauteurBucket) {
    if (m_N3) m_N3->SetLocalScale(Vector3(m_Largeur, m_HauteurBucket, m_Largeur));
    m_BallInsideList.clear();
}

void BallBucket::ReceiveBall(Ball* ball) {
    if (!ball || !(m_IsReceiving || m_IsReceivingExtraBalls)) return;
    m_BallInsideList.push_back(ball);
    NbBallInsideBuffer += ball->m_BallValue;
    NbBallInside += 1;
    ball->MakeMeInsideBucket(this);
    if (!m_IsReceivingExtraBalls && m_GameManager) m_GameManager->CollectBall(ball, NbBallInside);
    if (BallManager* bm = FindObjectOfType<BallManager>()) bm->RemoveBall(ball);
    UpdateTextNbrBalls(NbBallInsideBuffer);
}

void BallBucket::RemoveBall(Ball* ball, int ballCount) {
    if (m_GameManager) m_GameManager->BallsReduced += ballCount - 1;
    NbBallInside -= 1;
    NbBallInsideBuffer -= 1;
    UpdateTextNbrBalls(NbBallInsideBuffer);
    if (!ball) return;
    ball->transform()->SetParent(transform(), true);
    ball->ReleaseMe(m_PositionBallOut1, m_PositionBallOut2);
}

void BallBucket::RemoveAllBalls() {
    NbBallInside = 0;
    NbBallInsideBuffer = 0;
}

void BallBucket::MoveMeTo(float m_PosX) {
    Vector3 p = transform()->position();
    transform()->SetPosition(Vector3(m_PosX, p.y, 0.f));
}

void BallBucket::InclineMe(float /*m_RotZ*/, float /*m_Timing*/) {}

void BallBucket::ShowLigneViseur() {
    if (m_LigneViseur && !m_LigneViseur->gameObject()->activeSelf()) m_LigneViseur->gameObject()->SetActive(true);
}

void BallBucket::DisableAllColliders() {}

void BallBucket::MoveMeDown() {}

void BallBucket::UpdateTextNbrBalls(int n) {
    m_ShownText = std::to_string(std::max(n, 0));
    m_TextShown = true;
    if (m_TextNbrBalls) m_TextNbrBalls->SetActive(true);
}
