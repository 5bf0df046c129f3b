// The floating reward bubble: on the main menu, a bubble carrying the next
// skin to unlock drifts around a screen area with a video badge. Tapping it
// plays a rewarded video; a video that reports the reward earned pops the
// bubble and unlocks and wears the skin at that moment.
//
// How it moves: a heading held for a random time, a sine sway across it, a
// little smoothing; outside its bounds it turns back off the edge it
// crossed, only while heading away, so it always comes back without
// jittering at the edge.
// Every wobbleInterval its scale wobbles (a new wobble stops the one
// before). Speed, durations, interval and bounds are data
// (FloatingRewardBubbleSettings).
#pragma once
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/retention/FloatingRewardBubbleSettings.h"

class Image;
class RectTransform;
class UiParticles;
struct Item;

class FloatingRewardBubble : public Component {
public:
    float radius = 150.f;
    Ref<RectTransform> rectTransform;
    const Item* itemToUnlock = nullptr;
    bool isMoving = false;
    Vector2 direction{}, lastDirection{};
    float movingDuration = 0.f, movingStartTime = 0.f;
    float speed = 150.f, minMovingDuration = 2.f, maxMovingDuration = 4.f, wobbleInterval = 3.f;
    Ref<UiParticles> particlesPrefab;
    Ref<RectTransform> bounds;
    Ref<Image> rvIcon, rewardIcon;
    Event<> Popped;

    // Comes up with a bounce at a random point of the bounds, then drifts.
    void Show(const Item* item);
    void Hide();
    // The bubble's button: a rewarded video "RewardBubbleRV".
    void TriggerRV();
    // Raises Popped, unlocks and wears the skin, and plays the pop.
    void Pop();

    void MoveRandomly();
    void Move(Vector2 dir);
    // The centre lies within the bounds less the radius.
    bool IsInsideBounds() const;
    bool IsShown() const;
    bool IsVideoPending() const { return m_VideoPending; }

    void ApplySettings(const FloatingRewardBubbleSettings& s);
    void Update() override;

private:
    void Wobble();
    Vector2 RandomPointInBounds();
    float LookRange(float min, float max);

    bool m_Wobbling = false;
    float m_NextWobbleAt = 0.f;
    bool m_VideoPending = false;
    bool m_InPop = false;
    Sequence m_Wobble;
    Sequence m_Pop;
    // Its moves are cosmetic: its own random source, so a seeded run plays
    // the same levels with or without a bubble.
    std::minstd_rand m_Rng{9u};
};
