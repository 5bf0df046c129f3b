#include "game/gameplay/BallBucket.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/config/Cohort.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/LevelRunFeedback.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/HandLook.h"
#include "game/run/GameManager.h"
#include "game/shop/ShopManager.h"

namespace {
constexpr float kBounceFrom = -0.25f;
constexpr float kBounceDuration = 0.2f;
constexpr float kMoveDownDelay = 0.5f;
constexpr float kMoveDownDistance = 12.f;
constexpr float kMoveDownDuration = 1.f;
}  // namespace

void BallBucket::Awake() {
    m_GameManager = GameManager::Instance();
    if (ShopManager* shop = ShopManager::Instance()) shop->OnSkinChanged.Add(this, &BallBucket::LoadSkins);
    LoadCupSkin();
    LoadHandSkin();
}

void BallBucket::OnDestroy() {
    if (ShopManager* shop = ShopManager::Instance()) shop->OnSkinChanged.Remove(this, &BallBucket::LoadSkins);
}

void BallBucket::LoadSkins(ItemType itemType) {
    if (itemType == ItemType::Hand) LoadHandSkin();
    else if (itemType == ItemType::Cup) LoadCupSkin();
}

namespace {
// The skin of a kind the cup shows: the worn one when its feature is on, else the default.
const Item* SkinToShow(ItemType type, bool featureOn) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return nullptr;
    return featureOn ? shop->CurrentlySelected(type) : shop->GetDefault(type);
}
}  // namespace

void BallBucket::LoadCupSkin() {
    if (!m_modeContent) return;
    // Asking for the worn skin may itself announce a skin change (a stored
    // skin that no longer exists falls back to the default): ask first, then
    // swap, so that the cup never keeps two skins.
    const Item* item = SkinToShow(ItemType::Cup, FeatureManager::IsOn(&FeatureConfiguration::Shop));
    if (m_cacheSkin) Object::Destroy(m_cacheSkin);
    m_cacheSkin = nullptr;
    // The unit cup: one unit wide, one unit deep below the rim.
    GameObject* skin = GameObject::Create(item ? "CupSkin:" + item->ID : std::string("CupSkin"), m_modeContent->transform());
    skin->transform()->SetLocalPosition(Vector3(0.f, -0.5f, 0.f));
    auto* shape = skin->AddComponent<ShapeRenderer>(Shape::Cup);
    shape->size = Vector2(1.f, 1.f);
    shape->thickness = 0.18f;
    shape->SetSharedMaterial(item ? GameplayTemplates::SkinMaterial(item) : GameplayTemplates::CupMaterial());
    m_cacheSkin = skin;
}

void BallBucket::LoadHandSkin() {
    if (!m_HandObject) return;
    const Item* item = SkinToShow(ItemType::Hand, FeatureManager::IsOn(&FeatureConfiguration::HandSkins));
    if (m_cacheHandSkin) Object::Destroy(m_cacheHandSkin);
    m_cacheHandSkin = nullptr;
    GameObject* skin = GameObject::Create(item ? "HandSkin:" + item->ID : std::string("HandSkin"), m_HandObject->transform());
    skin->SetLayer(m_HandObject->layer());
    HandLook::Build(skin, item ? &item->Look : nullptr, GameplayTemplates::Cup.HandSize);
    m_cacheHandSkin = skin;
}

void BallBucket::LateUpdate() {
    // A hand shows only on the cup the player holds.
    if (m_HandObject && !Cohort::Is(Cohort::AB_NoHand)) {
        const bool held = m_GameManager && m_GameManager->m_ControlledBallBucket == this;
        if (m_HandObject->activeSelf() != held) m_HandObject->SetActive(held);
    }
    // The count sits upright in the middle of the cup's body, wherever the
    // cup has moved or tipped to.
    if (m_TextNbrBalls && m_TextNbrBalls->activeSelf() && m_N3) {
        const float z = m_TextNbrBalls->transform()->position().z;
        Vector3 centre = m_N3->TransformPoint(Vector3(0.f, -0.5f, 0.f));
        centre.z = z;
        m_TextNbrBalls->transform()->SetPosition(centre);
        m_TextNbrBalls->transform()->SetRotation(Quaternion::identity());
    }
}

void BallBucket::Init(float m_Largeur, float m_HauteurBucket) {
    if (m_N3) m_N3->SetLocalScale(Vector3(m_Largeur, m_HauteurBucket, m_Largeur));
    if (m_Walls) m_Walls->SetLocalScale(Vector3(m_Largeur, m_HauteurBucket, m_Largeur));
    // The aim line hangs from where the poured balls leave the cup.
    if (m_LigneViseur && m_N2 && m_PositionBallOut2 && m_LigneViseur->parent() == m_N2)
        m_LigneViseur->SetLocalPosition(m_N2->InverseTransformPoint(m_PositionBallOut2->position()));
    m_BallInsideList.clear();
    if (Cohort::Is(Cohort::AB_NoHand) && m_HandObject) m_HandObject->SetActive(false);
}

void BallBucket::ReceiveBall(Ball* ball) {
    if (!ball || !(m_IsReceiving || m_IsReceivingExtraBalls)) return;
    // 1. counts
    m_BallInsideList.push_back(ball);
    NbBallInsideBuffer = Mathf::AddClamped(NbBallInsideBuffer, ball->m_BallValue);
    NbBallInside += 1;
    // 2. the ball lives on as a count
    ball->MakeMeInsideBucket(this);
    // 3. the level controller hears of it (it may complete the step at once)
    if (!m_IsReceivingExtraBalls && m_GameManager) m_GameManager->CollectBall(ball, NbBallInside);
    // 4. back to the pool
    if (BallManager* balls = BallManager::Instance()) balls->RemoveBall(ball);
    // 5. landing effect, sized like the cup
    if (m_FxBallCollected) {
        if (GameObject* fx = Instantiate(m_FxBallCollected, transform()->position())) {
            Vector3 s = m_N3 ? m_N3->localScale() : Vector3::one();
            fx->transform()->SetLocalScale(Vector3(s.x, s.x, s.z));
        }
    }
    // 6. a light knock in the hand
    LevelRunFeedback::Vibrate(LevelHaptic::Medium);
    // 7. the count
    UpdateTextNbrBalls(NbBallInsideBuffer);
    // 8. the cup's body bounces
    if (m_N1) {
        Tweens::Kill(m_N1, true);
        Vector3 rest = m_N1->localPosition();
        m_N1->SetLocalPosition(Vector3(rest.x, kBounceFrom, rest.z));
        Tween::LocalMove(m_N1, Vector3(rest.x, 0.f, rest.z), kBounceDuration).SetEase(Ease::Linear);
    }
    // 9. the landing sound
    LevelRunFeedback::Play(LevelSound::BallCollected);
}

void BallBucket::RemoveBall(Ball* ball, int ballCount) {
    if (m_GameManager) m_GameManager->BallsReduced = Mathf::AddClamped(m_GameManager->BallsReduced, ballCount - 1);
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
    // The kinematic body follows the transform and sweeps there during the
    // next step, pushing the balls in its way.
    Vector3 p = transform()->position();
    transform()->SetPosition(Vector3(m_PosX, p.y, 0.f));
}

void BallBucket::InclineMe(float m_RotZ, float m_Timing) {
    if (!m_N2) return;
    // From the tilt it has now, through upright when it turns over from one
    // side to the other (never upside down); the aim line turns back by as
    // much, so it keeps hanging straight down.
    Tweens::Kill(m_N2);
    float from = m_N2->localRotation().zAngle();
    while (from > 180.f) from -= 360.f;
    while (from < -180.f) from += 360.f;
    auto angle = std::make_shared<float>(from);
    Transform* pivot = m_N2;
    Transform* line = m_LigneViseur;
    Ref<BallBucket> self = this;
    Tween::To([angle] { return *angle; },
              [angle, pivot, line, self](float a) {
                  if (!self) return;
                  *angle = a;
                  pivot->SetLocalEulerAngles(Vector3(0.f, 0.f, a));
                  if (line) line->SetLocalEulerAngles(Vector3(0.f, 0.f, -a));
              },
              m_RotZ, m_Timing)
        .SetEase(Ease::OutSine)
        .SetTarget(m_N2)
        .SetLink(this);
}

void BallBucket::ShowLigneViseur() {
    if (m_LigneViseur && !m_LigneViseur->gameObject()->activeSelf()) m_LigneViseur->gameObject()->SetActive(true);
}

void BallBucket::HideLigneViseur() {
    if (m_LigneViseur && m_LigneViseur->gameObject()->activeSelf()) m_LigneViseur->gameObject()->SetActive(false);
}

void BallBucket::DisableAllColliders() {
    for (Collider2D* c : m_ColliderList)
        if (c) c->SetEnabled(false);
}

void BallBucket::MoveMeDown() {
    Vector3 p = transform()->position();
    Tween::MoveY(transform(), p.y - kMoveDownDistance, kMoveDownDuration).SetDelay(kMoveDownDelay).SetEase(Ease::Linear);
}

void BallBucket::UpdateTextNbrBalls(int n) {
    m_ShownText = std::to_string(std::max(n, 0));
    m_TextShown = true;
    if (!m_TextNbrBalls) return;
    m_TextNbrBalls->SetActive(true);
    if (auto* text = m_TextNbrBalls->GetComponentInChildren<Text>(true)) text->text = m_ShownText;
}
