// One day of the overview: the day's badge on the progress track (its
// line below and above fill as the days are reached), a checkmark once
// claimed, a "Tomorrow" marker, and the day's cards, face up once claimed.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"
#include "engine/tween/Ease.h"
#include "game/retention/CardModel.h"
#include "game/retention/ConcreteDayModel.h"

class DailyRewardsSettingsModel;
class GameObject;
class Image;
class RewardSettingsModel;
class Text;
class Transform;
class UiScaleAnimationView;

class DailyRewardsRowView : public Component {
public:
    Ref<GameObject> tomorrowTransform;
    Ref<GameObject> checkmarkTransform;
    Ref<Image> lineBottomImage;
    Ref<Image> lineTopImage;
    Ref<Image> dayBackgroundImage;
    Ref<UiScaleAnimationView> dayBackgroundAnimation;
    Ref<Text> dayText;
    Ref<Transform> cardsContainer;
    bool isFilled = false;
    bool isClaimed = false;
    int day = 0;
    const DailyRewardsSettingsModel* settings = nullptr;
    const RewardSettingsModel* rewardSettings = nullptr;
    const std::vector<CardModel>* authoredCards = nullptr;

    // "Day N" (N = day + 1).
    void SetDay(int index);
    void SetIsFilled(bool filled, bool isLast);
    void SetAsTomorrow(bool tomorrow);
    void SetClaimed(bool claimed);
    void SetCards(const ConcreteDayModel& concreteDay);
    Promise<> AnimateFillUp(bool isLast);
    Promise<> FillImage(Image* line, float speed, Ease ease);

    static DailyRewardsRowView* Create(Transform* parent, int index);
};
