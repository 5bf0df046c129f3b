// One reward card: a back the player taps to turn it over, a face with the
// reward's kind, picture and label, and under it a rewarded-video button
// for a card that is not free. Made from the card templates
// ("CardView.Blue", "CardView.Gold"; CardView::Settings() lists them).
//
// The card's two animations are timed sequences, driven by the parameters
// "flip" (bool: face up when true; the turn calls OnFlipMoment half-way and
// OnPlayEffects at its end) and "shake" (trigger: a short wobble), so the
// flip needs no clip events.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/retention/CardTypes.h"
#include "game/retention/ConcreteCardModel.h"
#include "game/retention/RewardSettingsModel.h"

class Button;
class FadeAnimationView;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class UiScaleAnimationView;

class CardView : public Component {
public:
    static constexpr const char* kFlipParameter = "flip";
    static constexpr const char* kShakeParameter = "shake";
    // The card's size at scale 1, canvas units.
    static constexpr float kWidth = 240.f;
    static constexpr float kHeight = 330.f;
    static constexpr float kRvHeight = 110.f;  // the rewarded-video button under the card, at scale 1

    Event<CardView*> Click;    // the back was tapped (or Flip)
    Event<CardView*> RvClick;  // the rewarded-video button was tapped

    CardTypes cardType = CardTypes::Blue;
    Ref<GameObject> frontTransform, backTransform;
    Ref<GameObject> rvTransform;
    Ref<FadeAnimationView> rvDisabledOverlay;
    Ref<Image> rvIconImage;
    Ref<Button> rvButton;
    Ref<UiScaleAnimationView> rvSpinner;
    Ref<Button> backCardButton;
    Ref<Text> titleText;
    Ref<Image> iconImage;
    Ref<Text> descriptionText;
    Ref<GameObject> effects;           // the sparkle burst of a turn
    Ref<Transform> rotationTransform;  // tilt and scale
    Ref<Transform> shakeTransform;     // the turn and the wobble
    Ref<GameObject> tutorialTransform;
    ConcreteCardModel concreteCardModel;
    // Room under the card for its rewarded-video button (not in the overview).
    bool reserveRvSpace = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The face: the reward kind's label, the reward's picture and its label.
    void SetCardContent(const ConcreteCardModel& card);
    // Tilts the card about the axis facing the viewer.
    void SetRotation(float degrees);
    // Animated: sets "flip" (the turn plays); else shows the face exactly
    // when `isFlipped`, at once. Then OnSetFlipped.
    void SetFlipped(bool isFlipped, bool isAnimated);
    void SetShowRv(bool show);
    void SetScale(float scale);
    void SetInteractable(bool interactable);
    void SetTutorialEnabled(bool enabled);
    // Raises Click.
    void Flip();
    // Fires "shake".
    void PlayIdleShake();
    // The animation parameters.
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;

    // Half-way through the turn: the side "flip" asks for, at once.
    void OnFlipMoment();
    // At the end of a turn face up: the sparkle.
    void OnPlayEffects();
    virtual void OnSetFlipped(bool isFlipped);

    bool IsFaceUp() const;
    bool IsTurning() const { return m_Turning; }
    // The rewarded-video notification (subscribed while the button shows).
    void OnRewardedVideoLoaded(bool loaded);

    // The text-table label of a reward kind ("Ball", "Cup", "Hand", "Coins").
    static std::string RewardTypeLabel(const std::string& rewardType);
    // The two card templates, registered on first call.
    static const RewardSettingsModel& Settings();
    // A card from the template of `type` under `parent` (null without one).
    static CardView* Create(const RewardSettingsModel& settings, CardTypes type, Transform* parent, const std::string& name);

protected:
    // Builds a card of `type` on `root` (the template's builder).
    static CardView* Build(GameObject* root, CardTypes type);

private:
    void Wire();
    void PlayTurn();
    bool m_Flip = false;
    bool m_Turning = false;
    bool m_RvSubscribed = false;
    float m_Scale = 1.f;
    Sequence m_Turn;
    Sequence m_Shake;
    Sequence m_Tutorial;
};
