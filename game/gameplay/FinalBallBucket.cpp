#include "game/gameplay/FinalBallBucket.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/GeneralManager.h"
#include "game/core/LevelRunFeedback.h"
#include "game/gameplay/AnimCamera.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/ShakeCam.h"
#include "game/level/SwitchThemeByCohort.h"
#include "game/level/ThemeManager.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/services/QualityController.h"

namespace {
constexpr float kFloorTweenDuration = 0.5f;
constexpr float kStarGroupFade = 0.5f;
constexpr float kStarPop = 1.5f;
constexpr float kStarPopDuration = 0.1f;
constexpr float kPinFieldWait = 5.f;   // the stop watch after the field opens
constexpr float kSlotHitWait = 1.f;    // the stop watch after each slot hit

void SetImageFill(GameObject* g, float fill) {
    if (!g) return;
    if (auto* image = g->GetComponent<Image>()) image->fillAmount = fill;
}
}  // namespace

void FinalBallBucket::Awake() {
    m_GameManager = GameManager::Instance();
    m_QualityConfig = QualityController::Active();
    m_AnimCamera = AnimCamera::Instance();
    m_SwitchThemeByCohort = GetComponent<SwitchThemeByCohort>();
    if (m_GameManager) m_GameManager->OnGoalUpdated.Add(this, &FinalBallBucket::OnGoalUpdated);
    if (GeneralManager* general = GeneralManager::Instance())
        general->OnGameWin.Add(this, &FinalBallBucket::OnGameWin);
}

void FinalBallBucket::Start() {
    if (m_SwitchThemeByCohort && ThemeManager::m_CurrentTheme)
        m_SwitchThemeByCohort->ApplyMaterial(ThemeManager::m_CurrentTheme->WallMaterial);
    if (m_ExtraStar) m_ExtraStar->SetActive(false);
    if (m_ExtraStarBackground) m_ExtraStarBackground->SetActive(false);
}

void FinalBallBucket::OnGoalUpdated() { UpdateTextNbrBalls(0); }

void FinalBallBucket::OnGameWin() {
    if (m_FxWin) Instantiate(m_FxWin, FloorPosition());
}

void FinalBallBucket::Init(float m_Largeur, float HauteurBucket, const std::array<GameObject*, 2>& GlissiereBottom) {
    m_GlissiereBottom = GlissiereBottom;
    m_HauteurBucket = HauteurBucket;
    transform()->SetLocalScale(Vector3(m_Largeur, HauteurBucket, m_Largeur));
    m_BallInsideList.clear();
    if (m_N2) m_N2->SetLocalPosition(Vector3(0.f, -m_HauteurStepMax, 0.f));
    if (m_N1) m_N1->SetLocalPosition(Vector3::zero());
    bool flat = m_QualityConfig && m_QualityConfig->HasHorizontalFinalBallBucket;
    if (m_FlatGround) m_FlatGround->SetActive(flat);
    if (m_SteepGround) m_SteepGround->SetActive(!flat);
    if (IsPachinko)
        for (GameObject* g : m_GlissiereBottom)
            if (g) g->SetActive(false);
    // Parts authored in world units (the pin field) keep their size whatever
    // the bucket's scale.
    if (m_UnscaledRoot) m_UnscaledRoot->SetLocalScale(Vector3(1.f / m_Largeur, 1.f / HauteurBucket, 1.f / m_Largeur));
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
    LevelRunFeedback::Vibrate(LevelHaptic::Medium);
    UpdateTextNbrBalls(NbBallInsideBuffer);
    if (m_IsExplosed) return;
    LevelRunFeedback::Play(LevelSound::BallCollected);
    if (IsPachinko) {
        // The locked bucket deepens as it fills too, or its mouth would
        // block before its first goal: every ball it needs must fit in.
        if (!PachinkoStarted) UpdateHauteurStep();
        return;
    }
    if (m_FxBallCollected) {
        if (GameObject* fx = Instantiate(m_FxBallCollected, FloorPosition())) {
            Vector3 s = transform()->localScale();
            fx->transform()->SetLocalScale(Vector3(s.x, s.x, s.z));
        }
    }
    UpdateHauteurStep();
    // At most NbBallBucketThreshold balls stay physically inside: the oldest
    // goes back to the pool.
    int threshold = m_QualityConfig ? m_QualityConfig->NbBallBucketThreshold : 0;
    int count = static_cast<int>(m_BallInsideList.size());
    if (threshold > 0 && count > threshold) {
        size_t oldest = static_cast<size_t>(count - threshold - 1);
        Ball* old = m_BallInsideList[oldest].get();
        m_BallInsideList.erase(m_BallInsideList.begin() + static_cast<std::ptrdiff_t>(oldest));
        // A ball that already left (and was served again elsewhere) is not ours to take.
        if (old && old->m_IsInsideFinal)
            if (BallManager* balls = BallManager::Instance()) balls->RemoveBall(old);
    }
    // The level's first ball here: the camera comes down to the bucket.
    if (m_BallInsideList.size() == 1 && m_AnimCamera) m_AnimCamera->LookAtFinalBucket(transform()->position());
}

void FinalBallBucket::ForceReceiveBall(Ball* ball, int multiplier) {
    NbBallInsideBuffer += multiplier;
    NbBallInside += multiplier;
    m_BallInsideList.push_back(ball);
    if (m_GameManager) {
        m_GameManager->FinalCollectBall(ball, 1, NbBallInside, NbBallInsideBuffer, true);
        m_GameManager->PachinkoBallReceived(kSlotHitWait);
    }
    if (ball) {
        ball->m_IsInsideFinal = true;
        ball->FeverOff();
    }
    LevelRunFeedback::Vibrate(LevelHaptic::Medium);
    UpdateTextNbrBalls(NbBallInsideBuffer);
}

void FinalBallBucket::UpdateStarDisplay(int m_StarID, float m_CoefRemplissage) {
    if (m_StarID < 1 || m_StarID > 3) return;
    size_t i = static_cast<size_t>(m_StarID - 1);
    m_StarFill[i] = m_CoefRemplissage;
    SetImageFill(m_ImageStar[i], m_CoefRemplissage);
    if (m_StarID == 1) {
        m_StarGroupAlpha = 1.f;
        if (m_GroupStars)
            if (auto* group = m_GroupStars->GetComponent<CanvasGroup>())
                Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.f, kStarGroupFade)
                    .SetEase(Ease::Linear)
                    .SetLink(group);
    }
}

void FinalBallBucket::AffichageStarCompleted(int m_StarID) {
    if (m_StarID < 1 || m_StarID > 3) return;
    size_t i = static_cast<size_t>(m_StarID - 1);
    m_StarFill[i] = 1.f;
    m_StarCompleted[i] = true;
    if (GameObject* star = m_ImageStar[i]) {
        SetImageFill(star, 1.f);
        if (auto* image = star->GetComponent<Image>()) image->color = m_ColorStarCompleted;
        Vector3 s = star->transform()->localScale();
        Tween::Scale(star->transform(), s * kStarPop, kStarPopDuration).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
        if (m_FxStarCompleted) Instantiate(m_FxStarCompleted, star->transform()->position());
    }
    const PachinkoEndingConfig& pachinko = RemoteConfigLoader::PachinkoEndingConfig;
    if (pachinko.UsePachinkoEnding && pachinko.RemoveObstacles) ExploseBucket();
    if (m_StarID == 3) ExploseBucket();
}

void FinalBallBucket::UpdateTextNbrBalls(int NbrToShow) {
    int reduced = m_GameManager ? m_GameManager->BallsReduced : 0;
    int goal = m_GameManager ? m_GameManager->m_GoalStar1 : 0;
    int shown = NbrToShow + reduced;
    m_ShownText = std::to_string(shown) + "/" + std::to_string(goal);
    if (m_TextNbrBalls) {
        m_TextNbrBalls->SetActive(true);
        if (auto* text = m_TextNbrBalls->GetComponentInChildren<Text>(true)) text->text = m_ShownText;
    }
    if (IsPachinko && shown >= goal && !PachinkoStarted) UnlockLock();
}

void FinalBallBucket::UpdateHauteurStep() {
    float d = m_HauteurStepMax * std::min(1.f, static_cast<float>(NbBallInside) / kFloorFullAt);
    // Past 50 balls the floor stays where it is: restarting its animations
    // towards the same depth would change nothing.
    if (d == m_FloorDepth && m_FloorDepth >= m_HauteurStepMax) return;
    m_FloorDepth = d;
    if (m_N1) {
        Tweens::Kill(m_N1);
        Tween::LocalMoveY(m_N1, -d, kFloorTweenDuration).SetEase(Ease::Linear);
    }
    for (Transform* t : {m_NColliders, m_NColliderTrigger}) {
        if (!t) continue;
        Tweens::Kill(t);
        Vector3 s = t->localScale();
        Tween::Scale(t, Vector3(s.x, d + 1.f, s.z), kFloorTweenDuration).SetEase(Ease::Linear);
    }
}

void FinalBallBucket::UnlockLock() {
    if (m_UnlockRequested) return;
    m_UnlockRequested = true;
    // With the interstitial first, the field opens when it closes; when none
    // can be shown (the local facade never has one), it opens at once rather
    // than waiting for a call that never comes.
    if (RemoteConfigLoader::PachinkoEndingConfig.ShowFSBeforeEnd && Tavlor::IsInterstitialAvailable()) {
        Ref<FinalBallBucket> self = this;
        Tavlor::ShowInterstitial(
            [self] {
                if (self) self->OpenPinField();
            },
            false, "Pachinko_FS");
    } else {
        OpenPinField();
    }
}

void FinalBallBucket::OpenPinField() {
    PachinkoStarted = true;
    if (m_N1) m_N1->gameObject()->SetActive(false);
    if (m_N2) m_N2->gameObject()->SetActive(false);
    StartPachinkoAnimations();
    if (m_AnimCamera && CenterPosition) m_AnimCamera->MoveToPachinko(CenterPosition->position());
    if (m_GameManager) m_GameManager->PachinkoBallReceived(kPinFieldWait);
}

void FinalBallBucket::StartPachinkoAnimations() {
    for (GameObject* g : _pachinkoAnimations) {
        if (!g) continue;
        g->SetActive(true);
        if (auto* animator = g->GetComponent<Animator>()) animator->SetEnabled(true);
    }
}

void FinalBallBucket::ExploseBucket() {
    if (m_IsExplosed) return;
    // The bucket's look goes in a burst: a flash, its walls' pieces thrown
    // out in its colour, sparks, a crack, a shake and a heavy knock in the hand.
    Color bodyColor = Color::white();
    if (m_NColliders)
        for (ShapeRenderer* shape : m_NColliders->GetComponentsInChildren<ShapeRenderer>()) {
            if (shape->gameObject()->activeInHierarchy()) bodyColor = shape->FinalColor();
            shape->gameObject()->SetActive(false);
        }
    if (m_FxBucketExplosion && m_CupObject) {
        const Vector3 centre = m_CupObject->transform()->position() - Vector3(0.f, 0.5f * m_HauteurBucket, 0.f);
        if (GameObject* fx = Instantiate(m_FxBucketExplosion, centre)) {
            const Vector3 s = transform()->lossyScale();
            for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>()) {
                if (ps->gameObject()->name() != GameplayTemplates::FxPiecesName) continue;
                ps->startColor = bodyColor.WithAlpha(1.f);
                ps->endColor = bodyColor.WithAlpha(0.f);
                ps->shape.scale = Vector3(2.f * GameplayTemplates::FinalBucket.TankHalfWidth * std::fabs(s.x), std::fabs(s.y), 1.f);
            }
        }
    }
    ShakeCam::shakeIt(0.6f);
    // Through the player's sound and haptic switches.
    LevelRunFeedback::Play(LevelSound::BucketBurst);
    LevelRunFeedback::Vibrate(LevelHaptic::Heavy);
    for (GameObject* g : m_GlissiereBottom)
        if (g) g->SetActive(false);
    if (m_QualityConfig && m_QualityConfig->ReduceBallCollisionWhenBucketBreaks)
        if (BallManager* balls = BallManager::Instance()) balls->ReduceCollision(true);
    m_IsExplosed = true;
    if (RemoteConfigLoader::EndGameSpeedConfig.UseSlopedEnding) {
        // The sloped ending: the floor turns steep and stays, a funnel
        // between the bucket's unseen walls that heaps what it holds in the
        // middle.
        if (m_FlatGround) m_FlatGround->SetActive(false);
        if (m_SteepGround) m_SteepGround->SetActive(true);
    } else {
        // What it held falls out of the picture: the floor gives way while
        // the bucket's side walls, unseen now, keep the balls inside the
        // level's width until they are out of view. (A flat floor left in
        // place would spill them over its ends beyond the level's walls.)
        for (Transform* floor : {m_N1, m_N2})
            if (floor) floor->gameObject()->SetActive(false);
    }
    // Its roof either side of the mouth goes with its look: nothing may rest
    // on a ledge no longer drawn.
    if (m_NColliders)
        for (Transform* part : m_NColliders->children())
            if (part->gameObject()->name().rfind("Roof", 0) == 0) part->gameObject()->SetActive(false);
}

void FinalBallBucket::FillInBonusStar(float x) {
    if (!m_ExtraStar) return;
    m_BonusStarFill = x;
    SetImageFill(m_ExtraStar, x);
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
