/*
 * Builds reward cards and runs their turn, wobble, sparkle and rewarded-video button. Create
 * instantiates a template whose builder is Build, which lays out the nodes, fills the card's
 * references and calls Wire last. A tap only raises Click or RvClick; turning the card is left to
 * the listener, through SetFlipped. An animated flip goes by SetBool to PlayTurn, which swaps the
 * sides in OnFlipMoment, while an immediate one stops a running turn and swaps them itself. Turn
 * and wobble share the Shake node, so m_Turning keeps the wobble out while a turn runs.
 */
#include "game/retention/CardView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/foundation/FadeAnimationView.h"
#include "game/foundation/UiScaleAnimationView.h"
#include "game/publishing/TavlorMediator.h"
#include "game/retention/GoldCardView.h"
#include "game/retention/RewardCategoryModel.h"

namespace {
constexpr float kTurnHalf = 0.15f;  // seconds of each half of the turn
// The wobble's unit of time: its four legs last 1, 2, 1.5 and 1 steps, 0.385 seconds together.
constexpr float kShakeStep = 0.07f;

// Colours of one card type. The border colour also tints the mark on the back, and backBottom also
// frames the front, so both sides match.
struct Look {
    Color backTop, backBottom, border;
};
Look LookOf(CardTypes type) {
    if (type == CardTypes::Gold) return {Color::Hex(0xFFE27A), Color::Hex(0xF4A300), Color::Hex(0xFFF6CC)};
    return {Color::Hex(0x5AA9FF), Color::Hex(0x1D4ED8), Color::Hex(0xDCEBFF)};
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

// Letter case is ignored, so "Balls" and "balls" get the same label. A kind without an entry here
// is returned as it was passed in, untranslated, and an empty kind gives an empty label.
std::string CardView::RewardTypeLabel(const std::string& rewardType) {
    const std::string t = Lower(rewardType);
    if (t == "balls") return Localization::GetTranslation("Rewards.TypeBalls");
    if (t == "cups") return Localization::GetTranslation("Rewards.TypeCups");
    if (t == "hands") return Localization::GetTranslation("Rewards.TypeHands");
    if (t == "coins") return Localization::GetTranslation("Rewards.TypeCoins");
    return rewardType;
}

// The static is filled on the first call only, so each template is registered once however often
// cards are made.
const RewardSettingsModel& CardView::Settings() {
    static const RewardSettingsModel settings = [] {
        RewardSettingsModel s;
        s.cardPrefabs.push_back({CardTypes::Blue, Prefab::Register("CardView.Blue", [](GameObject* root) {
                                     Build(root, CardTypes::Blue);
                                 })});
        s.cardPrefabs.push_back({CardTypes::Gold, Prefab::Register("CardView.Gold", [](GameObject* root) {
                                     Build(root, CardTypes::Gold);
                                 })});
        return s;
    }();
    return settings;
}

// Returns null when the settings have no template for the type or when instantiating fails, so
// callers check the result before using the card.
CardView* CardView::Create(const RewardSettingsModel& settings, CardTypes type, Transform* parent, const std::string& name) {
    const Prefab* prefab = settings.GetCardViewPrefab(type);
    if (!prefab) return nullptr;
    GameObject* g = Instantiate(prefab, parent);
    if (!g) return nullptr;
    g->SetName(name);
    return g->GetComponent<CardView>();
}

// The nodes nest as root, Rotation, Shake, then the two sides. Tilt and scale go on Rotation, turn
// and wobble on Shake, so an animation that resets Shake leaves the card's tilt and size alone.
// The rewarded-video button hangs from the root instead, and neither tilts nor turns with the
// card.
CardView* CardView::Build(GameObject* root, CardTypes type) {
    auto* rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({kWidth, kHeight + kRvHeight});
    UIBuilder::SetLayout(rect, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                .minimumSize = {kWidth, kHeight + kRvHeight}});
    CardView* card = type == CardTypes::Gold ? root->AddComponent<GoldCardView>() : root->AddComponent<CardView>();
    card->cardType = type;
    const Look look = LookOf(type);

    // The card sits in the upper part; the rewarded-video button below it.
    RectTransform* rotation = UIBuilder::Element(root->transform(), "Rotation", {kWidth, kHeight});
    // Hung from the top edge: the root is 330 + 110 = 440 high and this centre lies 165 below its
    // top, so the card fills the upper 330 and leaves 110 for the button.
    rotation->Place({0.5f, 1.f}, {0, -kHeight * 0.5f}, {kWidth, kHeight});
    RectTransform* shake = UIBuilder::Element(rotation->transform(), "Shake", {kWidth, kHeight});
    shake->Stretch();
    card->rotationTransform = rotation->transform();
    card->shakeTransform = shake->transform();

    if (type == CardTypes::Gold) {
        RectTransform* glitter = UIBuilder::Element(shake->transform(), "Glitter", {kWidth, kHeight});
        glitter->Stretch();
        const ImageDef star{.sprite = "icon_star", .size = {54, 54}, .color = Color::Hex(0xFFF3B0), .raycastTarget = false};
        const Vector2 at[] = {{-kWidth * 0.5f - 6, kHeight * 0.5f - 20}, {kWidth * 0.5f + 4, kHeight * 0.28f}, {-kWidth * 0.42f, -kHeight * 0.46f}};
        for (int i = 0; i < 3; ++i) {
            Image* s = UIBuilder::Image(glitter, star, "Star" + std::to_string(i));
            s->rectTransform()->Place({0.5f, 0.5f}, at[i], {54, 54});
        }
        // The cast holds because the same test of type added a GoldCardView above. The field is
        // set before Wire runs, since Wire calls the virtual OnSetFlipped.
        static_cast<GoldCardView*>(card)->effectsTransform = glitter->gameObject();
    }

    Image* back = UIBuilder::Image(shake, {.name = "Back", .size = {kWidth, kHeight}, .cornerRadius = 28.f, .borderColor = look.border,
                                           .borderWidth = 8.f, .gradient = true, .gradientTop = look.backTop,
                                           .gradientBottom = look.backBottom, .stretch = true});
    // The tap target is the back alone; the front is built with raycastTarget off and takes no
    // touches itself.
    card->backCardButton = back->gameObject()->AddComponent<Button>();
    // A card that cannot be tapped (the overview's) keeps its colours.
    card->backCardButton->disabledColor = Color::white();
    UIBuilder::Image(back, {.name = "Mark", .sprite = "icon_gift", .size = {130, 130}, .color = look.border,
                                          .raycastTarget = false});
    card->backTransform = back->gameObject();

    Image* front = UIBuilder::Image(shake, {.name = "Front", .size = {kWidth, kHeight}, .color = Color::Hex(0xF8FBFF),
                                            .cornerRadius = 28.f, .borderColor = look.backBottom, .borderWidth = 8.f,
                                            .raycastTarget = false, .stretch = true});
    card->frontTransform = front->gameObject();
    card->titleText = UIBuilder::Text(front, {.name = "Title", .size = {kWidth - 36, 60}, .fontSize = 40.f,
                                              .color = Color::Hex(0x1D3557), .bold = true, .autoSize = true,
                                              .anchor = {0.5f, 1.f}, .position = {0, -48}});
    card->iconImage = UIBuilder::Image(front, {.name = "Icon", .size = {140, 140}, .raycastTarget = false, .position = {0, 4}});
    card->descriptionText = UIBuilder::Text(front, {.name = "Description", .size = {kWidth - 36, 56}, .fontSize = 34.f,
                                                    .color = Color::Hex(0x1D3557), .autoSize = true,
                                                    .anchor = {0.5f, 0.f}, .position = {0, 46}});

    RectTransform* sparkle = UIBuilder::Element(shake->transform(), "Sparkle", {kWidth, kHeight});
    sparkle->Stretch();
    const ImageDef spark{.sprite = "icon_star", .size = {60, 60}, .color = Color::Hex(0xFFD23F), .raycastTarget = false};
    const Vector2 sparks[] = {{-kWidth * 0.5f, kHeight * 0.5f}, {kWidth * 0.5f, kHeight * 0.42f}, {kWidth * 0.46f, -kHeight * 0.5f},
                              {-kWidth * 0.5f, -kHeight * 0.36f}};
    // Placed around the card's edges under one parent, so OnPlayEffects can scale and hide all
    // four stars together.
    for (int i = 0; i < 4; ++i) UIBuilder::Image(sparkle, spark, "Spark" + std::to_string(i))->rectTransform()->Place({0.5f, 0.5f}, sparks[i], {60, 60});
    card->effects = sparkle->gameObject();

    Image* hand = UIBuilder::Image(shake, {.name = "Tutorial", .sprite = "icon_hand", .size = {130, 130}, .raycastTarget = false,
                                           .position = {60, -110}});
    card->tutorialTransform = hand->gameObject();

    // The rewarded-video button: its icon once a video is there, a spinner and a grey veil until then.
    Button* rv = UIBuilder::Button(rect, {.name = "Rv", .style = "ButtonPrimary", .size = {kWidth - 20, kRvHeight - 16},
                                          .anchor = {0.5f, 0.f}, .position = {0, (kRvHeight - 16) * 0.5f}});
    card->rvButton = rv;
    card->rvTransform = rv->gameObject();
    card->rvIconImage = UIBuilder::Image(rv, {.name = "Icon", .sprite = "icon_video", .size = {72, 72}, .color = Color::Hex(0x05261C),
                                              .raycastTarget = false});
    Image* veil = UIBuilder::Image(rv, {.name = "DisabledOverlay", .color = Color{0.35f, 0.38f, 0.45f, 0.85f}, .cornerRadius = 44.f,
                                        .raycastTarget = false, .stretch = true});
    // Runs from full veil to none. OnRewardedVideoLoaded plays it when a video arrives and rewinds
    // it when there is none.
    auto* fade = veil->gameObject()->AddComponent<FadeAnimationView>();
    fade->from = 1.f;
    fade->to = 0.f;
    fade->duration = 0.25f;
    card->rvDisabledOverlay = fade;
    Image* spinner = UIBuilder::Image(rv, {.name = "Spinner", .sprite = "icon_clock", .size = {64, 64}, .raycastTarget = false});
    // Shrinks the spinner to nothing over 0.2 seconds, alongside the veil's fade of 0.25; the
    // video icon appears once both are done.
    auto* pop = spinner->gameObject()->AddComponent<UiScaleAnimationView>();
    pop->fromMultiplier = 1.f;
    pop->toMultiplier = 0.f;
    pop->duration = 0.2f;
    pop->easeIn = Ease::InBack;
    card->rvSpinner = pop;
    // Wired as it is made: a card made under a hidden screen is set up (and
    // may be turned face up) before it ever wakes.
    card->Wire();
    return card;
}

// Stays empty because Build has already wired the card. Running Wire again on waking would turn a
// card back down that had been set face up before.
void CardView::Awake() {}

void CardView::Start() {}

// Needs the references that Build fills, so it comes after them; a reference that is null is
// skipped. It also sets the starting state: face down, with sparkle, hand and video button hidden.
void CardView::Wire() {
    if (backCardButton) backCardButton->onClick.Add(this, [this] { Click.Invoke(this); });
    if (rvButton) rvButton->onClick.Add(this, [this] { RvClick.Invoke(this); });
    if (effects) effects->SetActive(false);
    if (tutorialTransform) tutorialTransform->SetActive(false);
    if (rvTransform) rvTransform->SetActive(false);
    SetFlipped(false, false);
}

void CardView::OnDestroy() {
    if (m_RvSubscribed)
        if (TavlorMediator* mediator = TavlorMediator::Instance()) mediator->UnSubscribeOnRewardedVideoLoaded(this, &CardView::OnRewardedVideoLoaded);
    m_RvSubscribed = false;
}

// A card without a category gets an empty title rather than failing. The model is copied into
// concreteCardModel, so the card keeps what it was last given.
void CardView::SetCardContent(const ConcreteCardModel& card) {
    concreteCardModel = card;
    const std::string type = card.rewardCategoryModel ? card.rewardCategoryModel->rewardType : std::string();
    if (titleText) titleText->text = RewardTypeLabel(type);
    if (descriptionText) descriptionText->text = card.rewardModel.text;
    if (iconImage) {
        iconImage->sprite = card.rewardModel.icon;
        // The white coin icon takes the coins' gold; a skin's picture keeps its own colours.
        iconImage->color = card.rewardModel.icon == "icon_coin" ? Color::Hex(0xFFD23F) : Color::white();
    }
}

void CardView::SetRotation(float degrees) {
    if (rotationTransform) rotationTransform->SetLocalEulerAngles({0.f, 0.f, degrees});
}

// On the animated path OnSetFlipped runs at once, and again from OnFlipMoment when the sides
// really swap, so an override must bear being called twice for one flip and may run before the new
// side shows.
void CardView::SetFlipped(bool isFlipped, bool isAnimated) {
    if (isAnimated) {
        SetBool(kFlipParameter, isFlipped);
    } else {
        m_Flip = isFlipped;
        // A killed turn never reaches its last callback, so m_Turning is cleared here by hand;
        // otherwise later wobbles would be refused. The scale is put back as well, since the turn
        // may have stopped while the card was narrowed.
        if (m_Turn) m_Turn.Kill();
        m_Turning = false;
        if (shakeTransform) shakeTransform->SetLocalScale(Vector3::one());
        if (frontTransform) frontTransform->SetActive(isFlipped);
        if (backTransform) backTransform->SetActive(!isFlipped);
    }
    OnSetFlipped(isFlipped);
}

void CardView::OnSetFlipped(bool /*isFlipped*/) {}

// Tells which side is showing, not which was asked for: in the first half of a turn face up m_Flip
// is already true while this still returns false.
bool CardView::IsFaceUp() const { return frontTransform && frontTransform->activeSelf(); }

// Sets the button's look from whether a video is available now, whether or not the button is
// shown; later changes arrive through OnRewardedVideoLoaded while it is subscribed.
void CardView::SetShowRv(bool show) {
    if (rvTransform) rvTransform->SetActive(show);
    TavlorMediator* mediator = TavlorMediator::Instance();
    // Without a mediator the question goes straight to Tavlor, so the button also works in a scene
    // that has none.
    const bool available = mediator ? mediator->IsRewardedVideoAvailable() : Tavlor::IsRewardedVideoAvailable();
    if (available) {
        if (rvDisabledOverlay) rvDisabledOverlay->gameObject()->SetActive(false);
        if (rvSpinner) rvSpinner->gameObject()->SetActive(false);
        if (rvIconImage) rvIconImage->gameObject()->SetActive(true);
    } else {
        if (rvDisabledOverlay) rvDisabledOverlay->Rewind(true);
        if (rvSpinner) rvSpinner->Rewind(true);
        if (rvIconImage) rvIconImage->gameObject()->SetActive(false);
    }
    // m_RvSubscribed allows one subscription at a time, so showing a button that is already shown
    // does not add a second.
    if (show && !m_RvSubscribed) {
        if (mediator) mediator->SubscribeOnRewardedVideoLoaded(this, &CardView::OnRewardedVideoLoaded);
        else Tavlor::SubscribeOnRewardedVideoLoaded(this, &CardView::OnRewardedVideoLoaded);
        m_RvSubscribed = true;
    } else if (!show && m_RvSubscribed) {
        Tavlor::UnSubscribeOnRewardedVideoLoaded(this, &CardView::OnRewardedVideoLoaded);
        m_RvSubscribed = false;
    }
}

void CardView::OnRewardedVideoLoaded(bool loaded) {
    if (loaded) {
        Ref<CardView> self(this);
        // An animation whose object is hidden is replaced by a resolved promise, so the icon does
        // not wait for something that is not on screen. With both hidden, nothing is left to wait
        // for.
        Promise<> spun = rvSpinner && rvSpinner->gameObject()->activeSelf() ? rvSpinner->Play(true, true) : Promise<>::Resolved();
        Promise<> veiled = rvDisabledOverlay && rvDisabledOverlay->gameObject()->activeSelf() ? rvDisabledOverlay->Play(true, true)
                                                                                              : Promise<>::Resolved();
        Promise<>::All({spun, veiled}).Then(this, [this] {
            if (rvIconImage) rvIconImage->gameObject()->SetActive(true);
        });
    } else {
        if (rvDisabledOverlay) rvDisabledOverlay->Rewind(true);
        if (rvSpinner) rvSpinner->Rewind(true);
        if (rvIconImage) rvIconImage->gameObject()->SetActive(false);
    }
}

// Resizes the card and its place in the layout together. At scale 1.5 the card is 360 by 495, and
// the button grows by max(1, 1.5 * 0.8) = 1.2, adding 110 * 1.2 = 132 for a total height of 627.
// Set reserveRvSpace before calling, because it is read here and a later change has no effect
// until the next call.
void CardView::SetScale(float scale) {
    m_Scale = scale;
    if (rotationTransform) rotationTransform->SetLocalScale(Vector3(scale, scale, 1.f));
    if (auto* rect = GetComponent<RectTransform>()) {
        // The card's place in a layout grows with it; the card hangs from its top.
        const Vector2 size{kWidth * scale, kHeight * scale + (reserveRvSpace ? kRvHeight * std::max(1.f, scale * 0.8f) : 0.f)};
        rect->SetSizeDelta(size);
        UIBuilder::SetLayout(rect, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = size});
        if (auto* r = rotationTransform ? rotationTransform->gameObject()->GetComponent<RectTransform>() : nullptr)
            r->Place({0.5f, 1.f}, {0, -kHeight * scale * 0.5f}, {kWidth, kHeight});
        if (rvTransform) {
            // The button never shrinks below its normal size: up to a card scale of 1.25 the
            // factor stays 1. Multiplying the offset by the factor as well keeps the button's
            // lower edge at the root's bottom.
            const float s = std::max(1.f, scale * 0.8f);
            rvTransform->transform()->SetLocalScale(Vector3(s, s, 1.f));
            if (auto* r = rvTransform->GetComponent<RectTransform>())
                r->Place({0.5f, 0.f}, {0, (kRvHeight - 16) * 0.5f * s}, {kWidth - 20, kRvHeight - 16});
        }
    }
}

void CardView::SetInteractable(bool interactable) {
    if (backCardButton) backCardButton->interactable = interactable;
}

// The old loop is stopped before the new one starts, so enabling twice does not leave two loops
// scaling the same hand. The scale then goes back to 1, since the old loop may have stopped
// part-way through a tap.
void CardView::SetTutorialEnabled(bool enabled) {
    if (!tutorialTransform) return;
    tutorialTransform->SetActive(enabled);
    if (m_Tutorial) m_Tutorial.Kill();
    if (!enabled) return;
    // The hand taps the card, over and over.
    Transform* t = tutorialTransform->transform();
    t->SetLocalScale(Vector3::one());
    m_Tutorial = Sequence::Create();
    m_Tutorial.SetTarget(this).SetLink(this);
    m_Tutorial.Append(Tween::Scale(t, 0.85f, 0.35f).SetEase(Ease::InOutSine))
        .Append(Tween::Scale(t, 1.f, 0.35f).SetEase(Ease::InOutSine))
        .SetLoops(-1);
}

// Follows the same path as a tap on the back, but does not look at the button's interactable flag,
// so it raises Click on a card that cannot be tapped too.
void CardView::Flip() { Click.Invoke(this); }

void CardView::PlayIdleShake() { SetTrigger(kShakeParameter); }

void CardView::SetBool(const std::string& name, bool value) {
    if (name != kFlipParameter) return;
    // Drops a repeated request while its turn is running or once that side already shows. The
    // opposite request passes even in mid-turn and starts a new turn. Names other than "flip" are
    // ignored.
    if (m_Flip == value && (m_Turning || IsFaceUp() == value)) return;
    m_Flip = value;
    PlayTurn();
}

bool CardView::GetBool(const std::string& name) const { return name == kFlipParameter && m_Flip; }

void CardView::SetTrigger(const std::string& name) {
    // A turn has priority: a wobble asked for meanwhile is dropped, not queued.
    if (name != kShakeParameter || !shakeTransform || m_Turning) return;
    if (m_Shake) m_Shake.Kill();
    Transform* t = shakeTransform.get();
    // Straightens the card first, because a wobble stopped part-way would leave it tilted. The
    // second leg swings through 12 degrees, from 6 to -6, and so gets twice the time of the first.
    t->SetLocalEulerAngles(Vector3::zero());
    m_Shake = Sequence::Create();
    m_Shake.SetTarget(this).SetLink(this);
    m_Shake.Append(Tween::LocalRotate(t, {0, 0, 6.f}, kShakeStep))
        .Append(Tween::LocalRotate(t, {0, 0, -6.f}, kShakeStep * 2.f))
        .Append(Tween::LocalRotate(t, {0, 0, 3.f}, kShakeStep * 1.5f))
        .Append(Tween::LocalRotate(t, {0, 0, 0.f}, kShakeStep));
}

void CardView::PlayTurn() {
    if (!shakeTransform) {
        OnFlipMoment();
        OnPlayEffects();
        return;
    }
    if (m_Turn) m_Turn.Kill();
    // The wobble moves the same node, so it is stopped and its tilt cleared before the turn takes
    // over. The scale is not reset here, so a turn reversed in mid-way carries on from the current
    // width.
    if (m_Shake) m_Shake.Kill();
    Transform* t = shakeTransform.get();
    t->SetLocalEulerAngles(Vector3::zero());
    m_Turning = true;
    // The card narrows to an edge, changes side, and widens again.
    m_Turn = Sequence::Create();
    m_Turn.SetTarget(this).SetLink(this);
    // The sides swap when the width reaches 0, after 0.15 seconds, so the change itself is not
    // seen; the second half brings the whole turn to 0.3 seconds.
    m_Turn.Append(Tween::Scale(t, Vector3(0.f, 1.05f, 1.f), kTurnHalf).SetEase(Ease::InSine))
        .AppendCallback([this] { OnFlipMoment(); })
        .Append(Tween::Scale(t, Vector3(1.f, 1.f, 1.f), kTurnHalf).SetEase(Ease::OutBack))
        .AppendCallback([this] {
            m_Turning = false;
            if (m_Flip) OnPlayEffects();
        });
}

// Reads m_Flip when it runs, so the side shown is the latest one asked for.
void CardView::OnFlipMoment() {
    if (frontTransform) frontTransform->SetActive(m_Flip);
    if (backTransform) backTransform->SetActive(!m_Flip);
    OnSetFlipped(m_Flip);
}

void CardView::OnPlayEffects() {
    if (!effects) return;
    effects->SetActive(true);
    Transform* t = effects->transform();
    // Starting from 0.6 makes the stars spring outward, and it also undoes the scale of 0 at which
    // the previous burst ended. The burst lasts 0.35 + 0.45 + 0.2 = 1 second.
    t->SetLocalScale(Vector3(0.6f, 0.6f, 1.f));
    // A burst: the stars spring out, linger, and go.
    Ref<GameObject> burst = effects;
    Sequence sparkle = Sequence::Create();
    sparkle.SetTarget(this).SetLink(this);
    sparkle.Append(Tween::Scale(t, 1.15f, 0.35f).SetEase(Ease::OutBack))
        .AppendInterval(0.45f)
        .Append(Tween::Scale(t, 0.f, 0.2f).SetEase(Ease::InBack))
        .AppendCallback([burst] {
            if (burst) burst->SetActive(false);
        });
}
