/*
 * Builds a sagging chain of segments, counts the balls entering the trigger and bursts the chain
 * at the goal, paying out any prize. Init must run before balls arrive: it sets the goal, lays out
 * the segments and draws the prize. Each ball raises the target of a tween on m_Charge, and each
 * tween step moves the segments' left ends, realigns the bars and lowers the goal text. Explose
 * ends that tween, hands the segments over to their own flight and gives the prize; m_IsExplosed
 * keeps the burst from happening twice.
 */
#include "game/gameplay/obstacles/BreakableWall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/StarManager.h"
#include "game/gameplay/obstacles/BreakableWallPart.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/shop/Item.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"

float BreakableWall::DefaultCurve(float t) { return -std::sin(Mathf::PI * Mathf::Clamp01(t)); }

void BreakableWall::Awake() {
    if (!m_BoxCollider) m_BoxCollider = GetComponent<BoxCollider2D>();
    if (!m_CurveWall) m_CurveWall = DefaultCurve;
}

void BreakableWall::Init(int Goal, float Largeur, float Hauteur, bool hasReward) {
    // 1.
    m_Goal = Goal;
    m_Largeur = Largeur;
    m_Hauteur = Hauteur;
    if (m_TextGoal) m_TextGoal->text = std::to_string(m_Goal);
    HasReward = hasReward;
    if (BubbleArea) BubbleArea->SetActive(HasReward);

    // 2. the counting zone is the 3 units above the wall
    m_NbrPart = std::max(static_cast<int>(std::floor(m_Largeur)), 1);
    m_AmplitudeYMax = 0.2f * m_Largeur;
    if (m_BoxCollider) {
        m_BoxCollider->SetSize(Vector2(m_Largeur, kTriggerHeight));
        m_BoxCollider->SetOffset(Vector2(0.f, kTriggerHeight * 0.5f));
    }

    // 3. the chain of segments across the width
    for (BreakableWallPart* part : m_WallPartList)
        if (part) Object::Destroy(part->gameObject());
    m_WallPartList.clear();
    const Vector3 at = transform()->position();
    // Width 3.5 makes 3 segments, each 3.5 / 3 = 1.17 wide, with left ends at -1.75, -0.58 and
    // 0.58 from the centre.
    const float step = m_Largeur / static_cast<float>(m_NbrPart);
    for (int i = 0; i < m_NbrPart && m_WallPartObject; ++i) {
        Vector3 p(at.x - m_Largeur * 0.5f + static_cast<float>(i) * step, at.y, at.z);
        GameObject* g = Instantiate(m_WallPartObject, p, Quaternion::identity(), transform());
        BreakableWallPart* part = g ? g->GetComponent<BreakableWallPart>() : nullptr;
        if (!part) continue;
        if (i == 0) {
            if (part->m_BorderLeft) part->m_BorderLeft->SetActive(false);
        } else if (i == m_NbrPart - 1) {
            if (part->m_BorderRight) part->m_BorderRight->SetActive(false);
        }
        m_WallPartList.push_back(part);
        g->SetActive(true);
    }
    // 4.
    UpdateWallPartSizeDirection();
    // 5.
    if (HasReward && !RewardAlreadyInitiated) SetUpReward();
}

// With s = 1 and t = 3, r = 0.5 gives stars and r = 2.5 the skin. Negative weights count as 0, so
// they can't eat into the other prize's share.
std::optional<BreakableReward> BreakableWall::DrawReward(float s, float t, float r) {
    s = std::max(s, 0.f);
    t = std::max(t, 0.f);
    if (s + t <= 0.f) return std::nullopt;
    if (r < s) return BreakableReward::Stars;
    // With t = 0 this is reached when r is not below s, as at the very top of the range; stars are
    // then the one weighted prize.
    return t > 0.f ? BreakableReward::Item : BreakableReward::Stars;
}

bool BreakableWall::SkinPrizeClaimable() {
    const BreakableMysteryPrize& prize = RemoteConfigLoader::MysteryPrize;
    return (prize.UseRV && Tavlor::IsRewardedVideoAvailable()) || (prize.UseFS && Tavlor::IsInterstitialAvailable());
}

void BreakableWall::SetUpReward() {
    if (StarObject) StarObject->SetActive(false);
    if (CoinObject) CoinObject->SetActive(false);
    // Set ahead of the draw, so a second Init call doesn't draw again.
    RewardAlreadyInitiated = true;
    const BreakableMysteryPrize& prize = RemoteConfigLoader::MysteryPrize;
    GameManager* game = GameManager::Instance();
    ShopManager* shop = ShopManager::Instance();
    // A skin is only offered when the player can get it: a locked one exists,
    // the shop is on, and an advert that may claim it can be shown now.
    const bool skinsOn = shop && shop->ItemsAvailable() && game && game->ShopActivated() && SkinPrizeClaimable();
    collectible = skinsOn ? shop->GetRandomItem() : nullptr;
    const float s = prize.StarChance;
    // Without a skin the item weight drops to 0, so an Item draw implies that collectible is set;
    // Explose passes it on without checking.
    const float t = collectible ? prize.ItemChance : 0.f;
    const std::optional<BreakableReward> drawn = DrawReward(s, t, Random::Range(0.f, std::max(s, 0.f) + std::max(t, 0.f)));
    if (!drawn) {
        // No prize has a weight: a plain wall.
        HasReward = false;
        collectible = nullptr;
        if (BubbleArea) BubbleArea->SetActive(false);
        return;
    }
    SelectedReward = *drawn;
    if (SelectedReward == BreakableReward::Stars) {
        collectible = nullptr;
        if (StarObject) StarObject->SetActive(true);
    } else {
        ShowSkin();
    }
}

void BreakableWall::ShowSkin() {
    if (!collectible) return;
    Transform* parent = collectible->ItemType == ItemType::Cup ? CupParent : BallParent;
    if (!parent) return;
    // The skin as the shop draws it: a picture only, no collider, no body,
    // on its anchor's display layer.
    GameObject* model = GameObject::Create("Skin_" + collectible->ID, parent);
    model->transform()->SetLocalPosition(Vector3::zero());
    model->SetLayer(parent->gameObject()->layer());
    auto* picture = model->AddComponent<SpriteRenderer>(SkinPainter::SpriteFor(*collectible));
    picture->size = Vector2(1.35f, 1.35f);
}

// Stretches each bar from its own left end to the next one's. A neighbour 1 to the right and 1
// lower gives an angle of -45 degrees and a length of 1.41. Positions must be final before this
// runs, which is why UpdateWallDeformation moves all the segments first.
void BreakableWall::UpdateWallPartSizeDirection() {
    const size_t n = m_WallPartList.size();
    for (size_t i = 0; i < n; ++i) {
        BreakableWallPart* part = m_WallPartList[i];
        if (!part) continue;
        Transform* t = part->transform();
        const Vector3 from = t->localPosition();
        Vector3 to(m_Largeur * 0.5f, 0.f, from.z);  // the last one reaches the wall's right edge
        if (i + 1 < n && m_WallPartList[i + 1]) to = m_WallPartList[i + 1]->transform()->localPosition();
        const Vector3 d = to - from;
        t->SetLocalEulerAngles(Vector3(0.f, 0.f, std::atan2(d.y, d.x) * Mathf::Rad2Deg));
        t->SetLocalScale(Vector3(Vector2(d.x, d.y).magnitude(), m_Hauteur, 1.f));
    }
}

void BreakableWall::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Ball")) return;
    ReceiveBall();
}

// Raises the charge before testing the goal; on the last ball Explose kills the tween just
// started, so the full sag is not played out. Balls entering after the burst still add to the
// count, but both calls return early.
void BreakableWall::ReceiveBall() {
    m_NbrBallsOnIt += 1;
    // Ball 5 of 20 gives 0.25; a goal of 0 or less counts as full at once, which also avoids
    // dividing by it.
    UpdateCharge(m_Goal > 0 ? static_cast<float>(m_NbrBallsOnIt) / static_cast<float>(m_Goal) : 1.f);
    if (m_NbrBallsOnIt >= m_Goal) Explose();
}

void BreakableWall::UpdateCharge(float ChargeGoal) {
    if (m_IsExplosed) return;
    // One charge tween at a time: an older one would pull m_Charge towards its own lower target.
    // The new tween starts from the current m_Charge, so the wall doesn't jump.
    Tweens::Kill(this);
    Tween::To([this] { return m_Charge; },
              [this](float c) {
                  m_Charge = c;
                  UpdateWallDeformation();
              },
              ChargeGoal, kChargeDuration)
        .SetEase(Ease::OutSine)
        .SetTarget(this);
}

void BreakableWall::UpdateWallDeformation() {
    if (m_Largeur <= 0.f) return;
    for (BreakableWallPart* part : m_WallPartList) {
        if (!part) continue;
        Transform* t = part->transform();
        Vector3 p = t->localPosition();
        // Maps the left end to 0 .. 1 across the wall. With width 4, m_AmplitudeYMax is 0.8, so
        // the middle (x01 = 0.5) at half charge hangs at -1 x 0.8 x 0.5 = -0.4 on the default
        // profile.
        const float x01 = (p.x + m_Largeur * 0.5f) / m_Largeur;
        p.y = (m_CurveWall ? m_CurveWall(x01) : 0.f) * m_AmplitudeYMax * m_Charge;
        t->SetLocalPosition(p);
        // Keeps the lowest point reached so far, starting from 0, so the goal text moves only
        // downwards.
        m_HauteurMin = std::min(m_HauteurMin, p.y);
    }
    UpdateWallPartSizeDirection();
    UpdateTextGoal();
}

void BreakableWall::UpdateTextGoal() {
    if (!m_TextGoal) return;
    // The goal hangs on the wall's lowest point (its world canvas moves).
    Canvas* canvas = m_TextGoal->canvas();
    Transform* t = canvas ? canvas->transform() : m_TextGoal->transform();
    Vector3 p = t->localPosition();
    p.y = m_HauteurMin;
    t->SetLocalPosition(p);
}

void BreakableWall::Explose() {
    if (m_IsExplosed) return;
    // 1.
    m_IsExplosed = true;
    Tweens::Kill(this);
    // 2. the segments fly off along the sag profile at their place in the
    // world (an authored curve holds its end values outside 0 .. 1)
    for (BreakableWallPart* part : m_WallPartList) {
        if (!part) continue;
        const float t = (part->transform()->position().x + m_Largeur * 0.5f) / m_Largeur;
        // The default profile is negative inside the span, so the minus sign gives a positive
        // coefficient and the segments fall rather than rise.
        part->Explose(-(m_CurveWall ? m_CurveWall(Mathf::Clamp01(t)) : 0.f));
    }
    // The segments destroy themselves after their flight; pointers kept here would dangle.
    m_WallPartList.clear();
    // 3.
    if (m_TextGoal) {
        Canvas* canvas = m_TextGoal->canvas();
        (canvas ? canvas->gameObject() : m_TextGoal->gameObject())->SetActive(false);
    }
    // 4. the prize
    if (!HasReward) return;
    if (SelectedReward == BreakableReward::Item) {
        if (GameManager* game = GameManager::Instance()) game->SkinCollected(collectible);
    } else {
        if (StarManager* stars = StarManager::Instance()) stars->AddStar(3);
        if (GameManager* game = GameManager::Instance()) game->m_extraStarsCollected += 3;
    }
    if (CollectFX) {
        const Vector3 at = BubbleArea ? BubbleArea->transform()->position() : transform()->position();
        Instantiate(CollectFX, at);
    }
    if (BubbleArea) BubbleArea->SetActive(false);
}
