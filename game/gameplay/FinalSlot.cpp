#include "game/gameplay/FinalSlot.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Text.h"
#include "game/core/CoreHooks.h"
#include "game/core/LevelRunFeedback.h"
#include "game/core/MoneyManager.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"
#include "game/run/GameManager.h"

void FinalSlot::Init(float Size, int AddScore) {
    m_Size = Size;
    m_AddScore = AddScore;
    if (m_N1) m_N1->SetLocalScale(Vector3(Size, Size, Size));
    m_Text = Format("+{0}{1}", AddScore, MoneyManager::GetMoneySymbol());
    if (auto* text = GetComponentInChildren<Text>(true)) text->text = m_Text;
    m_BallInsideList.clear();
    // (the background takes the gradient's colour at value / 100 once slot
    // visuals exist)
}

void FinalSlot::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Ball")) return;
    Ball* ball = other->gameObject()->GetComponent<Ball>();
    if (!ball) return;
    for (const Ref<Ball>& listed : m_BallInsideList)
        if (listed.raw() == ball && listed) return;
    NbBallInside += 1;
    m_BallInsideList.push_back(ball);
    if (GameManager* gm = GameManager::Instance()) gm->FinalCollectBall(ball, m_AddScore, NbBallInside, NbBallInside, false);
    ball->m_IsInsideFinal = true;
    ball->FeverOff();
    LevelRunFeedback::Vibrate(LevelHaptic::Medium);
    if (m_FxBallCollected) {
        Transform* n1 = m_N1 ? m_N1 : transform();
        Vector3 at = n1->position() - Vector3(0.f, m_Size, 0.f);
        if (GameObject* fx = Instantiate(m_FxBallCollected, at)) fx->transform()->SetLocalScale(Vector3(m_Size, m_Size, m_Size));
    }
    LevelRunFeedback::Play(LevelSound::BallCollected);
    // Its coin flies to the HUD's coin counter.
    if (CoreHooks::FlyCoin) CoreHooks::FlyCoin(this, transform()->position());

    // At most 20 balls stay visible: the one 21 places back goes. It goes back
    // to the pool rather than being only hidden, so that its slot in the pool
    // is free again for a new ball.
    if (static_cast<int>(m_BallInsideList.size()) > kVisibleBalls) {
        Ball* old = m_BallInsideList[m_BallInsideList.size() - 1 - kVisibleBalls].get();
        if (old && old->m_IsInsideFinal)
            if (BallManager* balls = BallManager::Instance()) balls->RemoveBall(old);
    }
}
