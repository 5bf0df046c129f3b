/*
 * Turns the step's count of collected balls into a gauge value and, once full, into a single
 * speed-up. Awake takes the thresholds and subscribes to the GameManager's events, and Start
 * decides whether the fever may run at all. From then on OnBallCollected handles each ball and
 * calls FeverOn at most once. Three flags carry the state: m_CanShow opens the gate, m_IsShowed
 * marks the gauge as up, and m_IsActivated blocks a second fever.
 */
#include "game/gameplay/FeverEndingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/GeneralManager.h"
#include "game/core/LevelRunFeedback.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/EndingsConfig.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/run/GameManager.h"

GameObject* FeverEndingManager::Create() {
    GameObject* g = GameObject::Create("FeverEndingManager");
    g->AddComponent<FeverEndingManager>();
    return g;
}

void FeverEndingManager::Awake() {
    m_GameManager = GameManager::Instance();
    if (!m_FxFever) m_FxFever = Prefab::Get(GameplayTemplates::FxFeverName);
    if (const EndingsConfig* endings = EndingsConfig::Shared()) {
        m_SeuilApparition = endings->Fever.m_SeuilApparition;
        m_FirstSeuilActivate = endings->Fever.m_FirstSeuilActivate;
        m_SeuilActivate = endings->Fever.m_SeuilActivate;
    }
    if (!m_GameManager) return;
    m_GameManager->OnBallCollected.Add(this, &FeverEndingManager::OnBallCollected);
    m_GameManager->OnStepCompleted.Add(this, &FeverEndingManager::OnStepOver);
    m_GameManager->OnNextStep.Add(this, &FeverEndingManager::OnStepOver);
    // The balls lose the fever look with the step.
    m_GameManager->OnFeverOff.Add(this, [] {
        if (BallManager* balls = BallManager::Instance())
            for (Ball* b : balls->Balls)
                if (b) b->FeverOff();
    });
}

void FeverEndingManager::Start() {
    // Thresholds that are no span (a broken endings file) leave the fever off.
    const bool thresholds = m_SeuilApparition > 0 && m_FirstSeuilActivate > m_SeuilApparition &&
                            m_SeuilActivate > m_SeuilApparition;
    if (!RemoteConfigLoader::VeskoTests.FeverEnding || !thresholds) return;
    m_CanShow = true;
    // The key is checked once, here, so the level's threshold stays fixed even after FeverOn
    // stores it.
    if (!PlayerPrefs::HasKey(kUsedKey)) m_SeuilActivate = m_FirstSeuilActivate;
}

void FeverEndingManager::OnBallCollected() {
    if (!m_CanShow || m_IsActivated || !m_GameManager) return;
    // The first cup's fill in the menu is no pour.
    GeneralManager* general = GeneralManager::Instance();
    if (!general || !general->IsPlaying() || m_GameManager->m_CurrentStep < 0) return;
    const int n = m_GameManager->NbCollectedBall;
    if (!m_IsShowed) {
        if (n < m_SeuilApparition) return;
        m_IsShowed = true;
        OnShowGauge.Invoke();
    }
    // Start has checked that the divisor is above 0 before setting m_CanShow. With thresholds 60
    // and 120, a count of 60 gives 0, 90 gives 0.5, and 120 or more gives at least 1 and goes on
    // to the fever.
    const float x = static_cast<float>(n - m_SeuilApparition) / static_cast<float>(m_SeuilActivate - m_SeuilApparition);
    if (x < 1.f) {
        OnUpdateGauge.Invoke(x);
        return;
    }
    m_IsActivated = true;
    FeverOn();
}

// Uses m_GameManager untested because its one caller, OnBallCollected, has already checked it.
void FeverEndingManager::FeverOn() {
    Time::SetTimeScale(kFeverTimeScale);
    OnUpdateGauge.Invoke(1.f);
    OnGaugeFeverOn.Invoke();
    if (BallBucket* cup = m_GameManager->m_ReceivingBallBucket; cup && m_FxFever) {
        Vector3 at = cup->transform()->position();
        at.z -= 1.f;
        FxCreated = Instantiate(m_FxFever, at);
    }
    // Balls already received at the end are left out: FeverOff was called on them on arrival.
    if (BallManager* balls = BallManager::Instance())
        for (Ball* b : balls->Balls)
            if (b && !b->m_IsInsideFinal) b->FeverOn();
    LevelRunFeedback::Play(LevelSound::FeverOn);
    PlayerPrefs::SetInt(kUsedKey, 1);
    m_GameManager->OnFeverOn.Invoke();
}

// Bound to both OnStepCompleted and OnNextStep, so it must bear running twice: the second run
// finds FxCreated null and just hides the gauge again.
void FeverEndingManager::OnStepOver() {
    // A gauge shown in a step that ended without the fever does not come back.
    if (m_IsShowed) m_CanShow = false;
    OnHideGauge.Invoke();
    if (FxCreated) Object::Destroy(FxCreated.get());
    FxCreated = nullptr;
}
