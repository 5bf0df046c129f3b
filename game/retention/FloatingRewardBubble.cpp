/*
 * Runs the reward bubble from its entrance through drift, wobble and video to the pop. Show
 * bounces it in, and the end of that tween starts the drift and the wobble timer, which Update
 * advances each frame. TriggerRV leads to Pop when the video was rewarded; Pop gives the skin at
 * once, and its delayed sequence then calls Hide. Hide is also called from outside, and m_InPop
 * tells the two cases apart. The item is a borrowed pointer and has to stay valid while the bubble
 * carries it.
 */
#include "game/retention/FloatingRewardBubble.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "game/publishing/Tavlor.h"
#include "game/services/HapticManager.h"
#include "game/shop/Item.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SkinPainter.h"

namespace {
// Gives (0.6, 0.8) for (3, 4). A vector of almost no length becomes zero instead of being divided
// by its length, and Update treats a zero heading as a case of its own.
Vector2 Normalised(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length <= 1e-5f ? Vector2(0.f, 0.f) : Vector2(v.x / length, v.y / length);
}
}  // namespace

// Can be applied while the bubble drifts: position checks read the new bounds and radius at once,
// whereas the heading under way keeps the duration drawn for it and the next wobble keeps its due
// time.
void FloatingRewardBubble::ApplySettings(const FloatingRewardBubbleSettings& s) {
    speed = s.speed;
    minMovingDuration = s.minMovingDuration;
    maxMovingDuration = s.maxMovingDuration;
    wobbleInterval = s.wobbleInterval;
    radius = s.radius;
    if (bounds) {
        bounds->SetAnchoredPosition(s.boundsPosition);
        bounds->SetSizeDelta(s.boundsSize);
    }
    if (rectTransform) rectTransform->SetSizeDelta({2.f * s.radius, 2.f * s.radius});
}

// Needs min <= max, as the standard distribution demands; for the moving durations the settings
// loader checks this.
float FloatingRewardBubble::LookRange(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(m_Rng);
}

Vector2 FloatingRewardBubble::RandomPointInBounds() {
    if (!bounds) return {};
    const Vector2 size = bounds->sizeDelta();
    // The area is narrowed by a radius on each side so the whole bubble starts inside. With a
    // width of 960 and a radius of 150, 660 is left, so the centre lands at most 330 from the
    // middle, the same limit IsInsideBounds uses.
    return bounds->anchoredPosition() + Vector2((size.x - 2.f * radius) * LookRange(-0.5f, 0.5f),
                                                (size.y - 2.f * radius) * LookRange(-0.5f, 0.5f));
}

bool FloatingRewardBubble::IsShown() const { return gameObject()->activeSelf(); }

void FloatingRewardBubble::Show(const Item* item) {
    if (!item || !rectTransform) return;
    itemToUnlock = item;
    m_VideoPending = false;
    // A pop still running would reach its Hide step and take the new bubble away.
    if (m_Pop) m_Pop.Kill();
    if (rewardIcon) rewardIcon->sprite = SkinPainter::SpriteFor(*item);
    gameObject()->SetActive(true);
    if (rvIcon) rvIcon->gameObject()->SetActive(true);
    Tweens::Kill(transform());
    transform()->SetLocalScale(Vector3::zero());
    rectTransform->SetAnchoredPosition(RandomPointInBounds());
    // Drift and wobble wait for the one-second bounce, as a wobble tweens the same scale. The
    // first wobble is due a full interval after the landing.
    Tween::Scale(transform(), 1.f, 1.f).SetEase(Ease::OutBounce).OnComplete([this] {
        MoveRandomly();
        m_Wobbling = true;
        m_NextWobbleAt = Time::time() + wobbleInterval;
    });
}

void FloatingRewardBubble::MoveRandomly() {
    // A random point inside the unit circle, as a heading.
    Vector2 p;
    // Draws again when the point falls in a corner of the square, such as (0.9, 0.9) with 1.62 >
    // 1. Keeping those would make diagonal headings more frequent than the others.
    do {
        p = Vector2(LookRange(-1.f, 1.f), LookRange(-1.f, 1.f));
    } while (p.x * p.x + p.y * p.y > 1.f);
    Move(Normalised(p));
}

// Leaves lastDirection alone, so Update can still blend the old heading into the first step of the
// new one.
void FloatingRewardBubble::Move(Vector2 dir) {
    isMoving = true;
    direction = dir;
    movingDuration = LookRange(minMovingDuration, maxMovingDuration);
    movingStartTime = Time::time();
}

bool FloatingRewardBubble::IsInsideBounds() const {
    // With either rect missing the bubble counts as inside, so Update goes on changing the heading
    // by time.
    if (!rectTransform || !bounds) return true;
    const Vector2 p = rectTransform->anchoredPosition(), b = bounds->anchoredPosition(), size = bounds->sizeDelta();
    return std::fabs(p.x - b.x) <= size.x * 0.5f - radius && std::fabs(p.y - b.y) <= size.y * 0.5f - radius;
}

void FloatingRewardBubble::Update() {
    if (m_Wobbling && Time::time() >= m_NextWobbleAt) {
        Wobble();
        // Counts from the due time, not from now, so late frames don't stretch the rhythm: due at
        // 10.0 and noticed at 10.02, the next is at 13.0 with a 3 second interval.
        m_NextWobbleAt += wobbleInterval;
    }
    if (!isMoving || !rectTransform) return;
    if (IsInsideBounds()) {
        // The duration matters only inside. Outside, a heading that leads back is kept however
        // long it has lasted.
        if (Time::time() - movingStartTime >= movingDuration) MoveRandomly();
    } else if (bounds) {
        // Outside: turn back only while the heading still leads away (or
        // nowhere), so the bubble comes back instead of turning every frame.
        // It turns off the edge it crossed: the heading's part across that
        // edge reverses (a plain reversal, out past a corner, would flip
        // between the two edges for ever).
        const Vector2 p = rectTransform->anchoredPosition(), b = bounds->anchoredPosition(), size = bounds->sizeDelta();
        // Holds 1, -1 or 0 per axis for the edge crossed. With a width of 960 and a radius of 150
        // the limit is 330, so an offset of 340 in x gives 1.
        const Vector2 out(p.x - b.x > size.x * 0.5f - radius ? 1.f : p.x - b.x < -(size.x * 0.5f - radius) ? -1.f : 0.f,
                          p.y - b.y > size.y * 0.5f - radius ? 1.f : p.y - b.y < -(size.y * 0.5f - radius) ? -1.f : 0.f);
        Vector2 turned = direction;
        // A heading of (0.6, 0.8) past the right edge becomes (-0.6, 0.8). On the next frame the
        // product is negative, so it isn't turned again.
        if (direction.x * out.x > 0.f) turned.x = -direction.x;
        if (direction.y * out.y > 0.f) turned.y = -direction.y;
        if (direction.x * direction.x + direction.y * direction.y <= 1e-10f) Move(Normalised(b - p));
        else if (turned.x != direction.x || turned.y != direction.y) Move(turned);
    }
    // Added to x and y alike, the sway pushes along one diagonal by at most 0.5 each way.
    // Normalising afterwards lets it bend the path without changing the pace: (1, 0) at full sway
    // becomes about (0.95, 0.32).
    const float sway = std::sin(3.f * Time::time()) * 0.5f;
    const Vector2 d = Normalised(direction + Vector2(sway, sway));
    // Nine tenths of the new direction and one tenth of the last frame's. At speed 150 and 60
    // frames a second a step is about 2.5 units.
    const Vector2 step = (lastDirection + (d - lastDirection) * 0.9f) * (speed * Time::deltaTime());
    rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() + step);
    // Stores the unblended direction, so a turn is smoothed over one frame and leaves no longer
    // trail.
    lastDirection = d;
}

void FloatingRewardBubble::Wobble() {
    // A new wobble stops the one before.
    if (m_Wobble) m_Wobble.Kill();
    // The steps last 0.25 + 0.25 + 1 = 1.5 seconds, so an interval shorter than that cuts a wobble
    // off before its end.
    m_Wobble = Sequence::Create();
    m_Wobble.SetTarget(this).SetLink(this);
    m_Wobble.Append(Tween::Scale(transform(), 0.8f, 0.25f))
        .Append(Tween::Scale(transform(), 1.2f, 0.25f))
        .Append(Tween::Scale(transform(), 1.f, 1.f))
        .SetEase(Ease::OutBounce);
}

void FloatingRewardBubble::TriggerRV() {
    // The pending flag stops a second tap from asking for another video. The item test covers the
    // half second after Pop in which the bubble is still on screen but has nothing to give.
    if (!IsShown() || !itemToUnlock || m_VideoPending) return;
    m_VideoPending = true;
    // The video can outlast the bubble, so the callback holds a Ref it can test instead of a bare
    // this.
    Ref<FloatingRewardBubble> self = this;
    Tavlor::ShowRewardedVideo(
        [self](bool rewarded) {
            if (!self) return;
            self->m_VideoPending = false;
            // Only an earned reward pops the bubble; after a failed video it
            // keeps drifting.
            if (rewarded && self->IsShown()) self->Pop();
        },
        "RewardBubbleRV");
}

void FloatingRewardBubble::Pop() {
    // Copied before Popped is raised, so a listener that changes itemToUnlock doesn't change which
    // skin is given.
    const Item* item = itemToUnlock;
    Popped.Invoke();
    // The skin is the player's at once: a state change during the pop hides
    // the bubble, and must not take the skin with it.
    if (ShopManager* shop = ShopManager::Instance(); shop && item) {
        shop->UnlockItem(item);
        shop->SelectItem(item);
    }
    itemToUnlock = nullptr;
    isMoving = false;
    if (rvIcon) rvIcon->gameObject()->SetActive(false);
    if (m_Pop) m_Pop.Kill();
    m_Pop = Sequence::Create();
    m_Pop.SetTarget(this).SetLink(this);
    m_Pop.AppendInterval(0.5f)
        .AppendCallback([this] {
            // Without the flag, Hide would kill the sequence it is called from, and the last step,
            // which switches the particles off, would not run.
            m_InPop = true;
            HapticManager::Soft();
            if (UiParticles* fx = particlesPrefab) {
                fx->gameObject()->SetActive(true);
                fx->Burst(UiBurstKind::Stars, 40, rectTransform ? rectTransform->anchoredPosition() : Vector2());
            }
            Hide();
            m_InPop = false;
        })
        .AppendInterval(0.5f)
        .AppendCallback([this] {
            if (UiParticles* fx = particlesPrefab) fx->gameObject()->SetActive(false);
        });
}

void FloatingRewardBubble::Hide() {
    // Called from outside during a pop, Hide ends the sequence and so has to do that sequence's
    // last step, switching the particles off, itself.
    if (m_Pop && !m_InPop) {
        m_Pop.Kill();
        if (UiParticles* fx = particlesPrefab) fx->gameObject()->SetActive(false);
    }
    isMoving = false;
    m_Wobbling = false;
    if (m_Wobble) m_Wobble.Kill();
    Tweens::Kill(transform());
    gameObject()->SetActive(false);
}
