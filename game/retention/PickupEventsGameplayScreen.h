// The pickup event's panel during play: when a collectible is caught its
// icon pops at the collectible's place on screen, the panel slides down
// from the top, the icon flies into the bar, the bar fills, and after a
// pause the panel slides back up.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "game/retention/EventModel.h"

class Image;
class PickupEventsProgressView;
class RectTransform;

class PickupEventsGameplayScreen : public Component {
public:
    static constexpr const char* kCanvasName = "PickupEventsPlay";
    Ref<PickupEventsProgressView> progressView;
    Ref<RectTransform> panel;
    Ref<Image> pickupIcon;
    float showHideDuration = 0.2f, hideDelay = 0.2f, pickupScaleUpDuration = 0.5f, movePickupToBarDuration = 0.2f,
          pickupScale = 1.6f;

    // The sequence for a catch that makes the count `newCount`, from the
    // collectible's world position; resolves when the panel is gone again.
    Promise<> PlayProgressIncrease(int newCount, const EventModel& theme, const Vector3& worldPosition);
    bool IsShown() const;

    static PickupEventsGameplayScreen* Create();

private:
    Vector2 m_Resting{};
    bool m_HasResting = false;
};
